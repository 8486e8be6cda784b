#pragma once
// The three stage hubs: each class is its row of hub_tables.hpp on the stage hub machinery, plus
// what only that hub does.
#include <string>
#include <string_view>

#include "engine/core/static.hpp"
#include "zones/stage_hub.hpp"

// The animal stage hub of the menu scene "AnimalMenu". The first hub to start keeps `instance`.
class UnlockManager : public zones::StageHubCore {
 public:
  inline static engine::Static<engine::Ref<UnlockManager>> instance;

  static constexpr const zones::HubData& Data() { return zones::kAnimalHub; }
  UnlockManager() : StageHubCore(Data()) {}
  const engine::ClassInfo& Class() const override { return engine::ClassOf<UnlockManager>(); }
  static void Describe(engine::ClassBuilder<UnlockManager>& c) { zones::DescribeStageHub(c); }

 protected:
  void ClaimInstance() override;
};

// The hero-monument stage hub of "BrakkoMenu". While it lives, the stage-scene loader shows its
// `nobundle_popup` when a stage scene cannot be had.
class BrakkoUnlockManager : public zones::StageHubCore {
 public:
  inline static engine::Static<engine::Ref<BrakkoUnlockManager>> instance;

  engine::Ref<engine::GameObject> nobundle_popup;

  static constexpr const zones::HubData& Data() { return zones::kMonumentHub; }
  BrakkoUnlockManager() : StageHubCore(Data()) {}
  const engine::ClassInfo& Class() const override { return engine::ClassOf<BrakkoUnlockManager>(); }

  void OnDestroy() override;
  void SetDownloadButtons() override;
  void LoadSceneNonAR();
  void CheckComingSoon();

  static void Describe(engine::ClassBuilder<BrakkoUnlockManager>& c);

 protected:
  void ClaimInstance() override;
  bool TakesSceneName() const override;
  void AttributeLoaderStage(int stageNo) override;

 private:
  void ShowNoBundlePanel();
};

// The vehicle stage hub of "KestovarMenu". The hub that started last is `ins`.
class KestovarUnlockManager : public zones::StageHubCore {
 public:
  inline static engine::Static<engine::Ref<KestovarUnlockManager>> ins;

  static constexpr const zones::HubData& Data() { return zones::kVehicleHub; }
  KestovarUnlockManager() : StageHubCore(Data()) {}
  const engine::ClassInfo& Class() const override { return engine::ClassOf<KestovarUnlockManager>(); }

  void SetDownloadButtons() override;
  void SetDownloadMsg() override;
  void CheckARCore();
  engine::Routine CheckARCoreCo();

  static void Describe(engine::ClassBuilder<KestovarUnlockManager>& c);

 protected:
  void ClaimInstance() override;
  void AttributeStage(int stageNo) override;
};
