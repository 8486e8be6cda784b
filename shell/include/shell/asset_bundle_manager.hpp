#pragma once
// The stage-bundle manager: all of its state is static and shared by every manager object. Each
// Initialize creates one more manager object, and every one of them steps the same queue of load
// operations once per frame. The first manifest downloaded is kept in "iOS.bytes", so that later
// runs take it from UserManager instead of fetching it again.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/web/asset_bundle.hpp"
#include "engine/web/asset_bundle_manifest.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "shell/asset_bundle_load_operation.hpp"

struct LoadedAssetBundle {
  explicit LoadedAssetBundle(engine::Ref<engine::AssetBundle> bundle) : m_AssetBundle(std::move(bundle)) {}

  engine::Ref<engine::AssetBundle> m_AssetBundle;
  int m_ReferencedCount = 1;
  std::vector<std::function<void()>> unload;  // told once the bundle has been unloaded

  // Unloads the bundle, keeping every object already made from it, then tells `unload`.
  void OnUnload();
};

class AssetBundleManager : public engine::Script<AssetBundleManager> {
 public:
  enum class LogMode { All, JustErrors };
  enum class LogType { Info, Warning, Error };
  using BaseURLOverride = std::function<std::string(const std::string& bundleName)>;

  static constexpr const char* kManifestAssetName = "AssetBundleManifest";
  static constexpr const char* kSavedManifestFile = "iOS.bytes";

  inline static engine::Static<LogMode> m_LogMode{LogMode::All};
  inline static engine::Static<std::string> m_BaseDownloadingURL;
  inline static engine::Static<std::vector<std::string>> m_ActiveVariants;
  inline static engine::Static<engine::Ref<engine::AssetBundleManifest>> m_AssetBundleManifest;
  inline static engine::Static<std::map<std::string, std::shared_ptr<LoadedAssetBundle>>> m_LoadedAssetBundles;
  inline static engine::Static<std::map<std::string, std::string>> m_DownloadingErrors;
  inline static engine::Static<std::set<std::string>> m_DownloadingBundles;
  inline static engine::Static<std::vector<std::shared_ptr<AssetBundleLoadOperation>>> m_InProgressOperations;
  inline static engine::Static<std::map<std::string, std::vector<std::string>>> m_Dependencies;
  inline static engine::Static<std::vector<BaseURLOverride>> overrideBaseDownloadingURL;

  // HOOKS for the hub widgets that are not built yet. PercentFaker sets `percentFakerAddCent` to
  // its addCent while it lives (called on every step of every download); BrakkoUnlockManager sets
  // `brakkoNoBundlePanel` to show its nobundle_popup and hide its downloadingScreen (called when
  // a stage bundle could not be had). Each is skipped while empty.
  inline static engine::Static<std::function<void()>> percentFakerAddCent;
  inline static engine::Static<std::function<void()>> brakkoNoBundlePanel;

  void Update() override;

  static void SetSourceAssetBundleURL(std::string absolutePath);
  static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize();
  static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize(std::string manifestAssetBundleName);
  static std::shared_ptr<AssetBundleLoadLevelOperation> LoadLevelAsync(std::string assetBundleName,
                                                                       std::string levelName, bool isAdditive);
  static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(std::string assetBundleName,
                                                                       std::string assetName, AssetType type);
  static void UnloadAssetBundle(std::string assetBundleName);
  // The loaded bundle, or null while it (or one of its dependencies) is not loaded yet. A stored
  // download error of the bundle or of a dependency comes back in `error`.
  static std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& assetBundleName,
                                                                 std::string& error);
  static bool IsAssetBundleDownloaded(const std::string& assetBundleName);

  // "[AssetBundleManager] " lines: errors always, the rest in log mode All only.
  static void Log(LogType type, const std::string& text);

  static void Describe(engine::ClassBuilder<AssetBundleManager>& c);

 private:
  enum class Requested { Queued, AlreadyThere, FromSavedManifest, Refused };

  static std::string LoadAssetBundle(const std::string& name, bool isLoadingManifest,
                                     bool* fromSavedManifest = nullptr);
  static Requested LoadAssetBundleInternal(const std::string& name, bool isLoadingManifest, std::string& refusal);
  static std::string LoadDependencies(const std::string& name);
  static void UnloadAssetBundleInternal(const std::string& name);
  static void UnloadDependencies(const std::string& name);
  static std::string RemapVariantName(const std::string& name);
  static std::string BaseURLFor(const std::string& name);
  static engine::Ref<engine::AssetBundleManifest> SavedManifest();
  static void Register(const AssetBundleDownloadOperation& download);

  // For controls and the player's `invoke`, which call members.
  void BoundSetSourceAssetBundleURL(std::string absolutePath) { SetSourceAssetBundleURL(std::move(absolutePath)); }
  void BoundInitialize() { Initialize(); }
  void BoundUnloadAssetBundle(std::string name) { UnloadAssetBundle(std::move(name)); }
  bool BoundIsAssetBundleDownloaded(std::string name) { return IsAssetBundleDownloaded(name); }
};
