#pragma once
// The stage hub machinery: one behaviour for the animal, hero-monument and vehicle hubs, driven
// by the hub's row of hub_tables.hpp. StageHubCore does the work; each hub class (stage_hubs.hpp)
// adds its statics, its class description and the operations only it has.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "zones/hub_download.hpp"
#include "zones/hub_tables.hpp"

namespace zones {

class StageHubCore : public engine::Behaviour {
 public:
  explicit StageHubCore(const HubData& hub);

  // --- Fields, by their roles in the hub -------------------------------------------------------
  std::vector<engine::Ref<engine::GameObject>> unlockedStages;  // each stage's open control
  std::vector<engine::Ref<engine::GameObject>> downloadStages;  // each stage's download button
  engine::Ref<engine::GameObject> downloadingMessage;
  engine::Ref<engine::Text> downloadMessage;  // the prompt's size line (the vehicle hub's)
  engine::Ref<engine::GameObject> downloadingScreen;
  engine::Ref<engine::Text> downloadProgress;
  engine::Ref<engine::GameObject> downloadBundleManual;  // the loader path's panel
  engine::Ref<engine::Text> downloadManual;
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::GameObject> comingSoonPanel;
  std::array<engine::Ref<engine::GameObject>, 3> badges;  // Novice, Pro, Expert
  engine::Ref<engine::GameObject> badgeHolder;
  engine::Ref<engine::Image> targetSheet;  // read by no code
  int unlockStages = 0;
  std::string urlTag;        // the prompt's name; the full address once the download starts
  std::string sceneName;     // the download under way names its file after it
  std::string sceneNameKey;  // the hub's scene-name key

  // --- Operations ------------------------------------------------------------------------------
  void Start() override;

  virtual void SetDownloadButtons();
  void UnlockStages();
  void BadgesUnlock();
  void DisableBadges();
  void SetSceneName(std::string name);
  void SetStageNo(int index);
  virtual void SetDownloadMsg() {}  // no size line in the prompt but the vehicle hub's
  void SendData(int index);
  void EnableDownloadScreen(std::string urlAppend);
  void EnableFreeStageScreen(std::string urlAppend);
  void DownloadBundle();
  engine::Routine GetAssetBundle(std::string url);
  void Save(std::string item);
  void SetDownloadKeys();
  void LoadScene();
  engine::Routine LoadSceneCo(std::string path);
  void SetUpDownloadMessage(int unlockStage);
  void UnlockAnimalClick();
  void StopScreen();
  void SaveImage();
  void GetTexture() {}

  const HubData& hub() const { return hub_; }
  bool downloading() const { return download_.running(); }

 protected:
  // What the hub class provides: how it takes its static instance.
  virtual void ClaimInstance() = 0;
  // Whether the scene-name control takes a name now.
  virtual bool TakesSceneName() const { return true; }
  // The attribution events of a stage choice and of the loader path.
  virtual void AttributeStage(int stageNo);
  virtual void AttributeLoaderStage(int stageNo);
  // The download button of stage `index`, and whether its flag stands for a file on disk.
  void ShowDownloadButton(std::size_t index, bool shown);
  void ShowOpenControl(std::size_t index, bool shown);
  bool StageOnDisk(const HubStage& stage) const;

 private:
  bool HasLoaderPath(int index) const;
  std::string Address() const;
  void DropUnreadableFile(const std::string& path);

  const HubData& hub_;
  HubDownload download_;
};

// A core operation's type as a member of Hub, which is what the class builder binds.
template <class Hub, class R, class... A>
auto ToHub(R (StageHubCore::*)(A...)) -> R (Hub::*)(A...);

// Registers the operations every stage hub has, under the names its class gives them.
template <class Hub>
void DescribeStageHub(engine::ClassBuilder<Hub>& c) {
  using Core = StageHubCore;
  auto op = [](auto fn) { return static_cast<decltype(ToHub<Hub>(fn))>(fn); };
  c.Name(std::string(Hub::Data().className))
      .Method("SetDownloadButtons", op(&Core::SetDownloadButtons))
      .Method("BadgesUnlock", op(&Core::BadgesUnlock))
      .Method("DisableBadges", op(&Core::DisableBadges))
      .Method(std::string(Hub::Data().sceneNameOperation), op(&Core::SetSceneName))
      .Method("SetStageNo", op(&Core::SetStageNo))
      .Method("SetDownloadMsg", op(&Core::SetDownloadMsg))
      .Method("SendData", op(&Core::SendData))
      .Method("EnableDownloadScreen", op(&Core::EnableDownloadScreen))
      .Method("DownloadBundle", op(&Core::DownloadBundle))
      .Method("SetDownloadKeys", op(&Core::SetDownloadKeys))
      .Method("LoadScene", op(&Core::LoadScene))
      .Method("SaveImage", op(&Core::SaveImage))
      .Method("GetTexture", op(&Core::GetTexture));
  if constexpr (!Hub::Data().loaderFlagPrefix.empty()) {
    c.Method("UnlockStages", op(&Core::UnlockStages))
        .Method("SetUpDownloadMessage", op(&Core::SetUpDownloadMessage))
        .Method("UnlockAnimalClick", op(&Core::UnlockAnimalClick));
  }
  if constexpr (Hub::Data().className != "UnlockManager") c.Method("EnableFreeStageScreen", op(&Core::EnableFreeStageScreen));
  else c.Method("StopScreen", op(&Core::StopScreen));
}

}  // namespace zones
