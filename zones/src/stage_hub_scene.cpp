/*
 * Builds the hub screens and some of the scenes they open, and registers them in the build list.
 * BuildStageHub lays out the animal, monument and vehicle hubs from their data tables, and the
 * monument and vehicle builders then add controls of their own. The activity hub has a separate
 * builder but shares the prompt, progress screen, target sheet and back button helpers. Buttons
 * are wired by operation name, and where one button has several operations, the choice of item is
 * bound before the step that uses it.
 */
#include "zones/stage_hub_scene.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "activities/scroll_list_manager.hpp"
#include "scene_pieces.hpp"
#include "vehicle_item_scene.hpp"
#include "shell/scene_changer.hpp"
#include "zones/activity_unlock_manager.hpp"
#include "zones/percent_faker.hpp"
#include "zones/stage_hubs.hpp"

namespace zones {

namespace {

using namespace pieces;  // the scene builders' shared pieces

constexpr int kTajNonARIndex = 21;
constexpr std::array<std::string_view, 3> kBadgeNames = {"Novice", "Pro", "Expert"};

std::string Text(std::string_view text) { return std::string(text); }
std::string Number(int n) { return std::to_string(n); }

void AddBackButton(engine::Scene& scene) {
  auto& back = scene.CreateObject("BackButton");
  auto& changer = back.AddComponent<SceneChanger>();
  AddButton(back).Bind(engine::Ref<engine::Behaviour>(&changer), "GoToScene", {"Menu"});
}

// The image is stored straight into the caller's field, which lets the stage hubs and the activity
// hub share this helper.
void AddTargetSheet(engine::Scene& scene, const engine::Ref<engine::Behaviour>& hub, engine::Ref<engine::Image>& sheet) {
  sheet = &scene.CreateObject("targetSheet").AddComponent<engine::Image>();
  AddButton(scene.CreateObject("TargetSheetButton")).Bind(hub, "SaveImage");
}

// The hidden progress screen with the download's own percentage; while it shows, the screen's
// PercentFaker also counts the stage-scene loader's steps, with its patience message.
engine::GameObject& AddProgressScreen(engine::Scene& scene, engine::Ref<engine::Text>& downloadProgress) {
  auto& progress = Hidden(scene, "downloadingScreen");
  downloadProgress = &AddText(progress, "downloadProgress", "0%");
  // PercentFaker looks for a Text on its own object when enabled, so the screen needs this one
  // besides its two child labels; without it the counted percentage would have nowhere to show.
  progress.AddComponent<engine::Text>();
  auto& faker = progress.AddComponent<PercentFaker>();
  faker.pcent_Txt = &AddText(progress, "pcent_Txt", "");
  return progress;
}

// --- The stage hubs ----------------------------------------------------------------------------

struct HubBuild {
  // Holds references, so it must not outlive the scene, table and core it names; BuildStageHub
  // keeps it as a local.
  engine::Scene& scene;
  const HubData& hub;
  StageHubCore& core;
  engine::Ref<engine::Behaviour> target;
};

// The group stages of the monument and vehicle hubs download at once, behind the loading screen.
bool DownloadsWithoutPrompt(const HubData& hub, std::size_t index) { return index == 0 && &hub != &kAnimalHub; }

// Makes the buttons of one stage and stores them in the core at the stage's table index, which is
// how the core finds them later. Object names come from the bundle: "lion" gives "lionDownload"
// and "lionOpen".
void AddStage(const HubBuild& b, engine::GameObject& stages, std::size_t index) {
  const HubStage& stage = b.hub.stages[index];
  const std::string bundle = Text(stage.bundle);
  const std::string nameOperation = Text(b.hub.sceneNameOperation);

  auto& download = Child(stages, bundle + "Download");
  auto& downloadButton = AddButton(download);
  downloadButton.Bind(b.target, nameOperation, {bundle});
  downloadButton.Bind(b.target, "SetStageNo", {Number(stage.number)});
  // Index 0 of the monument and vehicle hubs skips the prompt. That test compares the table's
  // address with kAnimalHub, so a copy of the table would not be recognised as the animal hub.
  downloadButton.Bind(b.target, DownloadsWithoutPrompt(b.hub, index) ? "EnableFreeStageScreen" : "EnableDownloadScreen",
                      {bundle});
  b.core.downloadStages[index] = &download;

  auto& open = Child(stages, bundle + "Open");
  auto& openButton = AddButton(open);
  // LoadScene takes no argument and reads the stored name, so the name operation is bound first.
  openButton.Bind(b.target, nameOperation, {bundle});
  openButton.Bind(b.target, "LoadScene");
  b.core.unlockedStages[index] = &open;

  const int i = static_cast<int>(index);
  // Stages in the loader range get a third button. It passes the table index, because
  // SetUpDownloadMessage indexes the stages with it, whereas SetStageNo above is given the stage's
  // own number.
  if (!b.hub.loaderFlagPrefix.empty() && i >= b.hub.firstLoaderIndex && i <= b.hub.lastLoaderIndex)
    AddButton(Child(stages, bundle + "Stage")).Bind(b.target, "SetUpDownloadMessage", {Number(i)});
}

// Creates the hub's panels hidden and stores each one in the core, whose methods show and hide
// them through those references.
void AddHubPanels(const HubBuild& b) {
  auto& prompt = AddPrompt(b.scene, "downloadingMessage", b.target, "DownloadBundle");
  b.core.downloadingMessage = &prompt;
  b.core.downloadMessage = &AddText(prompt, "downloadMessage", "");

  auto& progress = AddProgressScreen(b.scene, b.core.downloadProgress);
  b.core.downloadingScreen = &progress;
  auto& closeProgress = AddCloseButton(progress);
  // AddCloseButton already hides the screen; the animal hub's button calls StopScreen as well.
  if (&b.hub == &kAnimalHub) closeProgress.Bind(b.target, "StopScreen");

  // Only a hub with a loader prefix gets this second prompt. In the others the field stays unset,
  // which the core's Show accepts.
  if (!b.hub.loaderFlagPrefix.empty()) {
    auto& manual = AddPrompt(b.scene, "downloadBundleManual", b.target, "UnlockAnimalClick");
    b.core.downloadBundleManual = &manual;
    b.core.downloadManual = &AddText(manual, "downloadManual", "");
  }

  b.core.loadingScreen = &Hidden(b.scene, "loadingScreen");
  auto& comingSoon = Hidden(b.scene, "comingSoonPanel");
  b.core.comingSoonPanel = &comingSoon;
  AddCloseButton(comingSoon);

  auto& holder = Hidden(b.scene, "badgeHolder");
  b.core.badgeHolder = &holder;
  // The order matters: BadgesUnlock shows the picture at the index of the earned badge, so 0 is
  // Novice, 1 is Pro and 2 is Expert.
  for (std::size_t i = 0; i < kBadgeNames.size(); ++i) b.core.badges[i] = &Child(holder, Text(kBadgeNames[i]));
  AddButton(Child(holder, "CloseButton")).Bind(b.target, "DisableBadges");
  AddTargetSheet(b.scene, b.target, b.core.targetSheet);
}

// Hub has to derive from StageHubCore and offer a static Data() table. The component is created
// before the stages and panels because they fill its fields and bind their buttons to it.
template <class Hub>
Hub& BuildStageHub(engine::Scene& scene) {
  auto& hub = scene.CreateObject(Text(Hub::Data().className)).template AddComponent<Hub>();
  const HubBuild build{scene, Hub::Data(), hub, engine::Ref<engine::Behaviour>(&hub)};
  auto& stages = scene.CreateObject("Stages");
  for (std::size_t i = 0; i < Hub::Data().stages.size(); ++i) AddStage(build, stages, i);
  AddHubPanels(build);
  AddBackButton(scene);
  return hub;
}

void BuildMonumentHub(engine::Scene& scene) {
  auto& hub = BuildStageHub<BrakkoUnlockManager>(scene);
  const engine::Ref<engine::Behaviour> target(&hub);
  auto& popup = Hidden(scene, "nobundle_popup");
  hub.nobundle_popup = &popup;
  // Closing the popup hides it and also runs the hub's CheckComingSoon.
  AddCloseButton(popup).Bind(target, "CheckComingSoon");
  AddButton(scene.CreateObject("TajNonARButton")).Bind(target, "LoadSceneNonAR");
}

void BuildVehicleHub(engine::Scene& scene) {
  auto& hub = BuildStageHub<KestovarUnlockManager>(scene);
  AddButton(scene.CreateObject("ARCoreButton")).Bind(engine::Ref<engine::Behaviour>(&hub), "CheckARCore");
}

// --- The activity hub ----------------------------------------------------------------------------

void AddActivity(engine::GameObject& activities, ActivityUnlockManager& hub, const engine::Ref<engine::Behaviour>& list,
                 std::size_t row) {
  // The row is the index shared by everything here: it selects the entry, the slot in
  // downloadButtons, and the number passed to SetSceneIndex and LoadGame.
  const ActivityEntry& activity = kActivities[row];
  const engine::Ref<engine::Behaviour> target(&hub);
  const std::string name = Text(activity.name);
  // Ludo has its own prompt and open operations, so its buttons set no scene index.
  const bool ludo = activity.name == kLudo;

  auto& download = Child(activities, name + "Download");
  auto& downloadButton = AddButton(download);
  downloadButton.Bind(target, "ActivityName", {name});
  if (ludo) {
    downloadButton.Bind(target, "EnableDownloadScreenLudo", {name});
  } else {
    downloadButton.Bind(target, "SetSceneIndex", {Number(static_cast<int>(row))});
    downloadButton.Bind(target, "LoadDownloadText");
    downloadButton.Bind(target, "EnableDownloadScreen", {name});
  }
  hub.downloadButtons[row] = &download;

  auto& openButton = AddButton(Child(activities, name + "Open"));
  openButton.Bind(target, "ActivityName", {name});
  if (ludo) {
    openButton.Bind(target, "LoadSceneLudo");
  } else {
    openButton.Bind(target, "SetSceneIndex", {Number(static_cast<int>(row))});
    // LoadGame belongs to the scroll list, while the other operations in this function are bound
    // to the hub.
    openButton.Bind(list, "LoadGame", {Number(static_cast<int>(row))});
  }
}

void BuildActivityHub(engine::Scene& scene) {
  auto& hub = scene.CreateObject("ActivityUnlockManager").AddComponent<ActivityUnlockManager>();
  const engine::Ref<engine::Behaviour> target(&hub);
  hub.isApplicable = true;
  const engine::Ref<engine::Behaviour> list(&scene.CreateObject("ScrollListManager").AddComponent<ScrollListManager>());

  auto& activities = scene.CreateObject("Activities");
  for (std::size_t row = 0; row < std::size(kActivities); ++row) AddActivity(activities, hub, list, row);

  auto& prompt = AddPrompt(scene, "downloadingMessage", target, "GetAsset");
  hub.downloadingMessage = &prompt;
  hub.downloadSizeText = &AddText(prompt, "downloadSizeText", "");
  // Ludo needs a prompt of its own because its download button must call GetAssetLudo instead of
  // GetAsset.
  hub.downloadingMessageLudo = &AddPrompt(scene, "downloadingMessageLudo", target, "GetAssetLudo");

  auto& noConnection = Hidden(scene, "InternetError");
  hub.InternetError = &noConnection;
  AddCloseButton(noConnection);

  auto& progress = AddProgressScreen(scene, hub.downloadProgress);
  hub.downloadingScreen = &progress;
  AddCloseButton(progress);

  hub.container = &scene.CreateObject("container");
  AddTargetSheet(scene, target, hub.targetSheet);
  AddBackButton(scene);
}

// --- Scenes the hubs open ------------------------------------------------------------------------

engine::SceneBuilder ExitScene(std::string exit, bool ar) {
  // The builder runs after ExitScene has returned, so it takes its own copy of the exit name and
  // the flag instead of referring to the parameters.
  return [exit = std::move(exit), ar](engine::Scene& scene) {
    auto& root = scene.CreateObject(scene.name());
    AddSceneExit(root, exit);
    if (ar) Child(root, "ARCamera");
  };
}

}  // namespace

// Hub scenes are registered under the index and menu name from their data. The animal hub has no
// extra controls, so it uses the shared builder directly.
void AddStageHubScenes(engine::BuildList& list) {
  list.Add(kAnimalHub.buildIndex, Text(kAnimalHub.menuScene), [](engine::Scene& s) { BuildStageHub<UnlockManager>(s); });
  list.Add(kMonumentHub.buildIndex, Text(kMonumentHub.menuScene), BuildMonumentHub);
  list.Add(kVehicleHub.buildIndex, Text(kVehicleHub.menuScene), BuildVehicleHub);
  list.Add(kActivityHubIndex, Text(kActivityHubScene), BuildActivityHub);
  // The Taj Mahal without AR is a scene of the app's own build.
  list.Add(kTajNonARIndex, "TajNonAR", ExitScene("GoToBrakkoMenu", false));
}

// These two scenes are registered by name, without a build index. The first gets the full vehicle
// item builder, the NonAR one just a root object with an exit.
void AddHubBundleScenes(engine::BuildList& list) {
  list.AddBundled(Text(kVehicleHub.bundleScene), [](engine::Scene& scene) { BuildVehicleItem(scene, "GoToKestovarMenu"); });
  list.AddBundled(Text(kVehicleHub.bundleSceneNonAR), ExitScene("GoToKestovarMenu", false));
}

}  // namespace zones
