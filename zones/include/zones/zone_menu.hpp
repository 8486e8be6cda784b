#pragma once
// The zone menu manager: one machinery for every content zone, driven by the zone's row of the
// catalog. ZoneMenuCore does the work; ZoneMenu<Zone> ties it to one zone class (its statics, its
// class description and the operations only some zones have).
//
// A zone class is one line of data away from this:
//   class WildAnimalsV1 : public zones::ZoneMenu<WildAnimalsV1> {
//    public:
//     static constexpr std::string_view kClassName = "WildAnimalsV1";
//   };
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/audio.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "zones/zone_catalog.hpp"
#include "zones/hub_download.hpp"
#include "zones/zone_data.hpp"

namespace zones {

class ZoneMenuCore : public engine::Behaviour {
 public:
  explicit ZoneMenuCore(const ZoneData& zone);

  // --- Fields, by their roles in the menu ------------------------------------------------------
  // Download button of each item, keyed by the item's button field ("elephantButton").
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> downloadButtons;
  // Flag key of each item, keyed by the item's key field ("elephant" -> "ElephantKey").
  std::map<std::string, std::string, std::less<>> flagKeys;
  std::string soundIntro = "SoundIntroKey";
  std::string sceneNameKey;     // the zone's scene-name key, "WildAnimalsV1SceneNameKey"
  std::string saveIndexString;  // prefix of the colouring page keys, "ColoringListAlien"
  // The item given to the prompt; becomes the full address once the download starts.
  std::string urlTag;
  // The item of the download under way: it names the file that is written.
  std::string currentItemName;

  engine::Ref<engine::GameObject> downloadingMessage;
  engine::Ref<engine::GameObject> downloadingUniverseMessage;
  engine::Ref<engine::Text> downloadMessage;
  engine::Ref<engine::GameObject> InternetError;  // never set in a zone without the probe
  engine::Ref<engine::GameObject> downloadingScreen;
  engine::Ref<engine::Text> downloadProgress;
  engine::Ref<engine::GameObject> comingSoonPanel;
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::GameObject> selectionPanel;  // the page chooser, named as the zone's chooser field
  engine::Ref<engine::GameObject> container;
  engine::ClipRef introClip;
  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::Image> soundImg;
  std::string soundOn = "soundOn", soundOff = "soundOff";

  // --- Operations ------------------------------------------------------------------------------
  void Start() override;

  void CheckDownloadButton();
  void CheckIntroSound();
  void SetSound();
  void CheckSoundOff();
  void CheckSoundOn();
  engine::Routine PlayBG();

  void EnableDownloadScreen(std::string urlAppend);
  void EnableDownloadScreenColor(std::string urlAppend);
  void SetDownloadSize();
  void DownloadBundle();
  engine::Routine GetAssetBundle(std::string url);
  // The download of cache file `file` is already on disk beside `path`: Save moves it into place
  // once it is a whole bundle, then flags and opens the item.
  void Save(std::string file, std::filesystem::path path);
  void SetDownloadKeys();

  void SetSceneName(std::string addSceneName);
  void LoadScene();
  void LoadScenePort();

  engine::Routine GetAssetBundleUniverse(std::string url);
  void SaveUniverse(std::filesystem::path path);
  void LoadGame(int index);
  void LoadMaxIndex(int num);
  void ObjectName(std::string objName);
  void LoadObj();
  engine::Routine LoadObject(std::string path);

  // The zone menu class that opened the painting scene last: whose colouring file it loads.
  inline static engine::Static<std::string> paintingOpener;

  // True while a download of this menu runs; prompts and downloads are refused meanwhile.
  bool downloading() const { return download_.running(); }

 protected:
  // What the zone class provides: its statics and the routines named per zone.
  virtual void ClaimInstance() = 0;
  virtual std::string& ObjectNameSlot() = 0;
  virtual void StartLandscapeOpen(std::string path) = 0;
  virtual void StartPortraitOpen(std::string path) = 0;

  engine::Routine ProbeConnection(std::function<void(bool)> action);
  engine::Routine OpenItem(std::string path, bool portrait);
  void DownloadColouring();
  void ReportItem(int index);

 private:
  bool RefuseWhileDownloading(std::string_view what, std::string_view name) const;
  bool RefuseBadName(std::string_view what, std::string_view name) const;
  void OpenPrompt(const engine::Ref<engine::GameObject>& prompt, std::string name);
  void ApplySizeRule();
  bool HasNarration() const;
  void ShowSoundIcon(bool on);
  void StartNarration();
  void StopNarration();
  bool ItemOnDisk(const ZoneItem& item) const;
  std::string Address(std::string_view folder, std::string_view name, std::string_view nonARSuffix) const;
  // The cached file the stored item name means for `owner`'s zone.
  std::optional<std::string> CachedPathToOpen(const ZoneData& owner) const;
  void DropUnreadableFile(const std::string& path);
  void CallPaintingSwitch();

  const ZoneData& zone_;
  HubDownload download_;
};

// The zone classes' shared shape. Zone names its catalog row with `kClassName`; the statics of the
// template are the zone class's own, so each class keeps its own live instance and object name.
template <class Zone>
class ZoneMenu : public ZoneMenuCore {
 public:
  inline static engine::Static<engine::Ref<Zone>> ins;
  inline static engine::Static<std::string> objectName;

  static void Describe(engine::ClassBuilder<Zone>& c) { DescribeZone(c); }

  static constexpr const ZoneData& Data() { return *FindZone(Zone::kClassName); }

  ZoneMenu() : ZoneMenuCore(Data()) {}

  const engine::ClassInfo& Class() const override { return engine::ClassOf<Zone>(); }

  // The landscape open, and the portrait open under the name the zone gives it.
  engine::Routine LoadSceneCo(std::string path) { return OpenItem(std::move(path), false); }
  engine::Routine LoadSceneCoPort(std::string path)
    requires(Data().portraitRoutine == "LoadSceneCoPort")
  {
    return OpenItem(std::move(path), true);
  }
  engine::Routine LoadScenePortCo(std::string path)
    requires(Data().portraitRoutine == "LoadScenePortCo")
  {
    return OpenItem(std::move(path), true);
  }

  // The colouring download, under the name the zone gives it.
  void GetAssetUniverse()
    requires(Data().colouring.downloadOperation == "GetAssetUniverse")
  {
    DownloadColouring();
  }
  void GetAssetDino()
    requires(Data().colouring.downloadOperation == "GetAssetDino")
  {
    DownloadColouring();
  }

  engine::Routine CheckInternetConnection(std::function<void(bool)> action)
    requires(Data().connectivityProbe)
  {
    return ProbeConnection(std::move(action));
  }

  void SendData(int index)
    requires(Data().tracking != ItemTracking::Absent)
  {
    if constexpr (Data().tracking == ItemTracking::ReportItem) ReportItem(index);
  }

 protected:
  // Registers every operation the zone has that a control or the player can call by name.
  static void DescribeZone(engine::ClassBuilder<Zone>& c);

  void ClaimInstance() override { Zone::ins = engine::Ref<Zone>(static_cast<Zone&>(*this)); }
  std::string& ObjectNameSlot() override { return *Zone::objectName; }
  void StartLandscapeOpen(std::string path) override { StartCoroutine(LoadSceneCo(std::move(path))); }
  void StartPortraitOpen(std::string path) override {
    if constexpr (Data().portraitRoutine == "LoadScenePortCo") StartCoroutine(LoadScenePortCo(std::move(path)));
    else StartCoroutine(LoadSceneCoPort(std::move(path)));
  }

 private:
  // A base-class operation as a member of Zone, which is what the class builder binds.
  template <class R, class... A>
  static auto Op(R (ZoneMenuCore::*fn)(A...)) -> R (Zone::*)(A...) {
    return static_cast<R (Zone::*)(A...)>(fn);
  }
  template <class R, class... A>
  static auto Op(R (ZoneMenu::*fn)(A...)) -> R (Zone::*)(A...) {
    return static_cast<R (Zone::*)(A...)>(fn);
  }
};

template <class Zone>
void ZoneMenu<Zone>::DescribeZone(engine::ClassBuilder<Zone>& c) {
  c.Name(std::string(Zone::kClassName))
      .Method("CheckDownloadButton", Op(&ZoneMenuCore::CheckDownloadButton))
      .Method("CheckIntroSound", Op(&ZoneMenuCore::CheckIntroSound))
      .Method("SetSound", Op(&ZoneMenuCore::SetSound))
      .Method("CheckSoundOff", Op(&ZoneMenuCore::CheckSoundOff))
      .Method("CheckSoundOn", Op(&ZoneMenuCore::CheckSoundOn))
      .Method("EnableDownloadScreen", Op(&ZoneMenuCore::EnableDownloadScreen))
      .Method("EnableDownloadScreenColor", Op(&ZoneMenuCore::EnableDownloadScreenColor))
      .Method("SetDownloadSize", Op(&ZoneMenuCore::SetDownloadSize))
      .Method("DownloadBundle", Op(&ZoneMenuCore::DownloadBundle))
      .Method("SetDownloadKeys", Op(&ZoneMenuCore::SetDownloadKeys))
      .Method("SetSceneName", Op(&ZoneMenuCore::SetSceneName))
      .Method("LoadScene", Op(&ZoneMenuCore::LoadScene))
      .Method("LoadScenePort", Op(&ZoneMenuCore::LoadScenePort))
      .Method("LoadGame", Op(&ZoneMenuCore::LoadGame))
      .Method("LoadMaxIndex", Op(&ZoneMenuCore::LoadMaxIndex))
      .Method("ObjectName", Op(&ZoneMenuCore::ObjectName))
      .Method("LoadObj", Op(&ZoneMenuCore::LoadObj));
  if constexpr (Data().colouring.downloadOperation == "GetAssetDino")
    c.Method("GetAssetDino", Op(&ZoneMenu::GetAssetDino));
  else
    c.Method("GetAssetUniverse", Op(&ZoneMenu::GetAssetUniverse));
  if constexpr (Data().tracking != ItemTracking::Absent) c.Method("SendData", Op(&ZoneMenu::SendData));
}

}  // namespace zones
