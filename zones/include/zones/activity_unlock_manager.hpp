#pragma once
// The activity hub of "ActivityZoneMenu": four colouring objects, each downloaded into the
// scene-bundle cache and painted on a page of the activity zone's colouring list, and the Ludo
// game, checked for a connection, downloaded in its AR build and opened in portrait. The
// painting scene "PaintingSceneExport" carries one too, whose LoadObj places the object.
#include <array>
#include <functional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "zones/hub_download.hpp"
#include "zones/hub_tables.hpp"

class ActivityUnlockManager : public engine::Script<ActivityUnlockManager> {
 public:
  static constexpr std::string_view kClassName = "ActivityUnlockManager";
  inline static engine::Static<engine::Ref<ActivityUnlockManager>> ins;  // the one that started last

  engine::Ref<engine::GameObject> container;  // parent of the object LoadObject creates
  std::array<engine::Ref<engine::GameObject>, std::size(zones::kActivities)> downloadButtons;
  engine::Ref<engine::GameObject> downloadingMessage;
  engine::Ref<engine::GameObject> downloadingMessageLudo;
  engine::Ref<engine::Text> downloadSizeText;
  engine::Ref<engine::GameObject> InternetError;
  engine::Ref<engine::GameObject> downloadingScreen;
  engine::Ref<engine::Text> downloadProgress;
  bool isApplicable = false;
  engine::Ref<engine::Image> targetSheet;  // read by no code
  int index = 0;
  std::string activityName;  // the download under way names its file after it
  std::string activityNameKey = "ActivityNameKey";
  std::string urlTag;

  void Start() override;

  void SetDownloadButtons();
  void ActivityName(std::string name);
  void SetSceneIndex(int indexx);
  void LoadDownloadText();
  void EnableDownloadScreen(std::string urlAppend);
  void EnableDownloadScreenLudo(std::string urlAppend);
  engine::Routine CheckInternetConnection(std::function<void(bool)> action);
  void GetAsset();
  void GetAssetLudo();
  engine::Routine GetAssetBundle(std::string url);
  void Save(std::string item);
  void LoadSceneLudo();
  engine::Routine LoadSceneLudoCo(std::string path);
  void LoadObj();
  engine::Routine LoadObject(std::string path);
  void SaveImage();
  void GetTexture() {}

  bool downloading() const { return download_.running(); }

  static void Describe(engine::ClassBuilder<ActivityUnlockManager>& c);

 private:
  std::optional<std::string> CachedPath(std::string_view what) const;
  void StartDownload(bool addressed, bool nonAR);
  void OpenColouringPage();
  void DropUnreadableFile(const std::string& path);

  zones::HubDownload download_;
};
