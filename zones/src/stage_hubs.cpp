#include "zones/stage_hubs.hpp"

#include "engine/core/run.hpp"
#include "shell/asset_bundle_manager.hpp"
#include "shell/branch_events.hpp"
#include "shell/first_launch.hpp"
#include "shell/stage_manager.hpp"

namespace {

constexpr int kARBuild = 1;
constexpr int kNonARBuild = 2;
constexpr std::size_t kFighterJet = 1;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A hub that finds `instance` held by a live hub leaves; its remaining start steps still run.
template <class Hub>
void KeepFirst(Hub& hub) {
  if (!engine::ClaimFirst(Hub::instance, hub)) engine::run().Destroy(hub);
}

}  // namespace

// --- UnlockManager ---------------------------------------------------------------------------------

void UnlockManager::ClaimInstance() { KeepFirst(*this); }

// --- BrakkoUnlockManager ---------------------------------------------------------------------------

void BrakkoUnlockManager::ClaimInstance() {
  KeepFirst(*this);
  if (instance->Get() != this) return;
  engine::Ref<BrakkoUnlockManager> self(*this);
  *AssetBundleManager::brakkoNoBundlePanel = [self] {
    if (auto* hub = self.Get()) hub->ShowNoBundlePanel();
  };
}

void BrakkoUnlockManager::OnDestroy() {
  if (instance->Get() == this) *AssetBundleManager::brakkoNoBundlePanel = nullptr;
}

void BrakkoUnlockManager::ShowNoBundlePanel() {
  Show(nobundle_popup, true);
  Show(downloadingScreen, false);
}

// The group stage has no open control of its own; every other stage's shows once its bundle is on disk.
void BrakkoUnlockManager::SetDownloadButtons() {
  const auto& stages = Data().stages;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const bool onDisk = StageOnDisk(stages[i]);
    ShowDownloadButton(i, !onDisk);
    if (i == 0 || !onDisk) ShowOpenControl(i, false);
  }
}

// Before the AR mode is known the name is ignored and the key keeps the previous one.
bool BrakkoUnlockManager::TakesSceneName() const {
  const int mode = engine::prefs().GetInt("ARSupportCheck");
  return mode == kARBuild || mode == kNonARBuild;
}

void BrakkoUnlockManager::AttributeLoaderStage(int stageNo) { AttributeStage(stageNo); }

void BrakkoUnlockManager::LoadSceneNonAR() { engine::run().LoadScene("TajNonAR", engine::LoadSceneMode::Single); }

// The loader records only a stage whose scene did load, so "Brakko_Lock" names a stage that was
// played; clearing its flag would unmark it. Nothing is changed.
void BrakkoUnlockManager::CheckComingSoon() {}

void BrakkoUnlockManager::Describe(engine::ClassBuilder<BrakkoUnlockManager>& c) {
  zones::DescribeStageHub(c);
  c.Method("LoadSceneNonAR", &BrakkoUnlockManager::LoadSceneNonAR)
      .Method("CheckComingSoon", &BrakkoUnlockManager::CheckComingSoon);
}

// --- KestovarUnlockManager -------------------------------------------------------------------------

void KestovarUnlockManager::ClaimInstance() {
  ins = engine::Ref<KestovarUnlockManager>(*this);
  engine::Log(engine::run().folders().data.string());
}

// The fighter jet's button keeps the state the scene gives it.
void KestovarUnlockManager::SetDownloadButtons() {
  const auto& stages = Data().stages;
  for (std::size_t i = 0; i < stages.size(); ++i)
    if (i != kFighterJet) ShowDownloadButton(i, !StageOnDisk(stages[i]));
}

void KestovarUnlockManager::SetDownloadMsg() {
  const auto* stage = StageManager::instance->Get();
  if (downloadMessage) downloadMessage->text = std::string(zones::VehicleSizeLine(stage ? stage->stageNo : 0));
}

void KestovarUnlockManager::AttributeStage(int stageNo) {
  if (auto* attribution = BranchEvents::instance->Get()) attribution->VehicleClickedKV(stageNo);
}

void KestovarUnlockManager::CheckARCore() { StartCoroutine(CheckARCoreCo()); }

engine::Routine KestovarUnlockManager::CheckARCoreCo() { co_await LogARAvailability(); }

void KestovarUnlockManager::Describe(engine::ClassBuilder<KestovarUnlockManager>& c) {
  zones::DescribeStageHub(c);
  c.Method("CheckARCore", &KestovarUnlockManager::CheckARCore);
}
