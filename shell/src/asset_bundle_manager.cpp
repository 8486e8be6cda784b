/*
 * Fetches asset bundles by name, counts their uses and lets them go again. Initialize comes first:
 * it makes the lasting object whose Update steps the queue, and obtains the manifest that other
 * loads need for hashes and dependencies. LoadLevelAsync and LoadAssetAsync request the bundle,
 * then queue an operation that waits for it. A finished download goes through Register into the
 * loaded bundles or the stored errors, and GetLoadedAssetBundle reads both to answer the waiting
 * operations.
 */
#include "shell/asset_bundle_manager.hpp"

#include <algorithm>
#include <cctype>

#include "engine/web/bundle_download.hpp"
#include "engine/core/run.hpp"
#include "identity/user_manager.hpp"

namespace {

constexpr const char* kPrefix = "[AssetBundleManager] ";
constexpr const char* kNotInitialized =
    "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  // std::equal reads as many characters of the text as the prefix has, so a shorter text must be
  // turned away first.
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

void LoadedAssetBundle::OnUnload() {
  if (auto* bundle = m_AssetBundle.Get()) bundle->Unload(false);
  for (auto& listener : unload)
    if (listener) listener();
}

void AssetBundleManager::Describe(engine::ClassBuilder<AssetBundleManager>& c) {
  c.Name("AssetBundleManager")
      .Method("SetSourceAssetBundleURL", &AssetBundleManager::BoundSetSourceAssetBundleURL)
      .Method("Initialize", &AssetBundleManager::BoundInitialize)
      .Method("UnloadAssetBundle", &AssetBundleManager::BoundUnloadAssetBundle)
      .Method("IsAssetBundleDownloaded", &AssetBundleManager::BoundIsAssetBundleDownloaded);
}

void AssetBundleManager::Log(LogType type, const std::string& text) {
  if (type == LogType::Error) {
    engine::LogError(kPrefix + text);
    return;
  }
  if (*m_LogMode != LogMode::All) return;
  if (type == LogType::Warning)
    engine::LogWarning(kPrefix + text);
  else
    engine::Log(kPrefix + text);
}

void AssetBundleManager::SetSourceAssetBundleURL(std::string absolutePath) {
  m_BaseDownloadingURL = std::move(absolutePath);
}

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize() { return Initialize(""); }

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize(std::string manifestAssetBundleName) {
  auto& run = engine::run();
  auto& object = run.CreateObject("AssetBundleManager");
  // Without this the object would go with its scene, and with it the Update that moves the queue
  // forward.
  run.DontDestroyOnLoad(object);
  object.AddComponent<AssetBundleManager>();
  bool fromSavedManifest = false;
  // Runs before the name is moved away, and puts any download in the queue ahead of the operation
  // waiting for it.
  std::string refusal = LoadAssetBundle(manifestAssetBundleName, true, &fromSavedManifest);
  auto operation = std::make_shared<AssetBundleLoadManifestOperation>(std::move(manifestAssetBundleName),
                                                                      fromSavedManifest, std::move(refusal));
  m_InProgressOperations->push_back(operation);
  return operation;
}

std::shared_ptr<AssetBundleLoadLevelOperation> AssetBundleManager::LoadLevelAsync(std::string assetBundleName,
                                                                                  std::string levelName,
                                                                                  bool isAdditive) {
  Log(LogType::Info, "Loading " + levelName + " from " + assetBundleName + " bundle");
  // The remapped name is the key for the request, the download and the waiting operation, so all
  // three must use the same one.
  assetBundleName = RemapVariantName(assetBundleName);
  std::string refusal = LoadAssetBundle(assetBundleName, false);
  auto operation = std::make_shared<AssetBundleLoadLevelOperation>(std::move(assetBundleName), std::move(levelName),
                                                                   isAdditive, std::move(refusal));
  m_InProgressOperations->push_back(operation);
  return operation;
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(std::string assetBundleName,
                                                                                  std::string assetName,
                                                                                  AssetType type) {
  Log(LogType::Info, "Loading " + assetName + " from " + assetBundleName + " bundle");
  assetBundleName = RemapVariantName(assetBundleName);
  std::string refusal = LoadAssetBundle(assetBundleName, false);
  auto operation = std::make_shared<AssetBundleLoadAssetOperationFull>(std::move(assetBundleName), std::move(assetName),
                                                                       type, std::move(refusal));
  m_InProgressOperations->push_back(operation);
  return operation;
}

// A refusal (nothing could be requested) comes back as its message, so that the operation waiting
// for the bundle ends with it instead of waiting for a bundle that never comes.
std::string AssetBundleManager::LoadAssetBundle(const std::string& name, bool isLoadingManifest,
                                                bool* fromSavedManifest) {
  Log(LogType::Info, std::string("Loading Asset Bundle ") + (isLoadingManifest ? "Manifest: " : ": ") + name);
  if (!isLoadingManifest && !*m_AssetBundleManifest) {
    Log(LogType::Error, kNotInitialized);
    return kNotInitialized;
  }
  std::string refusal;
  const Requested requested = LoadAssetBundleInternal(name, isLoadingManifest, refusal);
  if (fromSavedManifest) *fromSavedManifest = requested == Requested::FromSavedManifest;
  if (requested == Requested::Refused) return refusal;
  // Dependencies are requested when the bundle is newly queued; a repeated request does not raise
  // their reference counts again.
  if (requested == Requested::Queued && !isLoadingManifest) return LoadDependencies(name);
  return {};
}

AssetBundleManager::Requested AssetBundleManager::LoadAssetBundleInternal(const std::string& name,
                                                                          bool isLoadingManifest,
                                                                          std::string& refusal) {
  if (auto loaded = m_LoadedAssetBundles->find(name); loaded != m_LoadedAssetBundles->end()) {
    ++loaded->second->m_ReferencedCount;
    return Requested::AlreadyThere;
  }
  if (m_DownloadingBundles->contains(name)) return Requested::AlreadyThere;

  const std::string base = BaseURLFor(name);
  if (base.empty() || StartsWithIgnoringCase(base, "odr://") || StartsWithIgnoringCase(base, "res://")) {
    refusal = "Cannot download bundle " + name + ": no usable base URL (\"" + base + "\")";
    Log(LogType::Error, refusal);
    return Requested::Refused;
  }
  // Joined as they stand, so the base has to bring its own separator: "bundles/" and "newtaj" give
  // "bundles/newtaj".
  const std::string url = base + name;
  std::shared_ptr<engine::BundleDownload> download;
  if (isLoadingManifest) {
    if (engine::prefs().HasKey("SavedManifest")) {
      if (auto saved = SavedManifest()) {
        // Held at once and nothing is queued, so other loads can follow in the same frame.
        m_AssetBundleManifest = saved;
        return Requested::FromSavedManifest;
      }
      // Without it every stage would load without hashes, so nothing would be cached.
      Log(LogType::Warning, "The saved manifest could not be read; downloading it again");
    }
    download = engine::DownloadBundlePlain(url);
  } else {
    // The manifest is present here: LoadAssetBundle and LoadDependencies both turn back without
    // one before they call.
    download = engine::DownloadBundle(url, (*m_AssetBundleManifest)->GetAssetBundleHash(name));
  }
  m_InProgressOperations->push_back(
      std::make_shared<AssetBundleDownloadFromWebOperation>(name, std::move(download), url));
  m_DownloadingBundles->insert(name);
  return Requested::Queued;
}

std::string AssetBundleManager::LoadDependencies(const std::string& name) {
  if (!*m_AssetBundleManifest) {
    Log(LogType::Error, kNotInitialized);
    return kNotInitialized;
  }
  auto dependencies = (*m_AssetBundleManifest)->GetAllDependencies(name);
  if (dependencies.empty()) return {};
  // Stored under their remapped names before any is requested, so GetLoadedAssetBundle holds the
  // bundle back until each is loaded or one has failed.
  for (auto& dependency : dependencies) dependency = RemapVariantName(dependency);
  (*m_Dependencies)[name] = dependencies;
  std::string firstRefusal;
  // A refusal does not stop the loop: if the first and third of three are refused, the second is
  // still requested and the first message is returned.
  for (const auto& dependency : dependencies) {
    std::string refusal;
    if (LoadAssetBundleInternal(dependency, false, refusal) == Requested::Refused && firstRefusal.empty())
      firstRefusal = refusal;
  }
  return firstRefusal;
}

void AssetBundleManager::UnloadAssetBundle(std::string assetBundleName) {
  UnloadAssetBundleInternal(assetBundleName);
  UnloadDependencies(assetBundleName);
}

void AssetBundleManager::UnloadDependencies(const std::string& name) {
  auto found = m_Dependencies->find(name);
  if (found == m_Dependencies->end()) return;
  // A copy, because the erase destroys the list that found points to.
  const auto dependencies = found->second;
  m_Dependencies->erase(found);
  for (const auto& dependency : dependencies) UnloadAssetBundleInternal(dependency);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& name) {
  std::string error;
  // Also null for a bundle with a stored error or one still waiting for a dependency; the count is
  // then left alone.
  auto bundle = GetLoadedAssetBundle(name, error);
  if (!bundle) return;
  // With a count of 2 the first call leaves 1 and the bundle stays; the second reaches 0 and
  // unloads it.
  if (--bundle->m_ReferencedCount > 0) return;
  bundle->OnUnload();
  m_LoadedAssetBundles->erase(name);
  Log(LogType::Info, name + " has been unloaded successfully");
}

// Three answers: null with no error means keep waiting, an error means the load has failed, and a
// bundle without an error means it and its recorded dependencies are ready.
std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName,
                                                                            std::string& error) {
  if (auto stored = m_DownloadingErrors->find(assetBundleName); stored != m_DownloadingErrors->end()) {
    error = stored->second;
    return nullptr;
  }
  auto loaded = m_LoadedAssetBundles->find(assetBundleName);
  if (loaded == m_LoadedAssetBundles->end()) return nullptr;
  auto dependencies = m_Dependencies->find(assetBundleName);
  if (dependencies == m_Dependencies->end()) return loaded->second;
  for (const auto& dependency : dependencies->second) {
    if (auto stored = m_DownloadingErrors->find(dependency); stored != m_DownloadingErrors->end()) {
      // The bundle itself did load, so it comes back along with the error. Callers that need the
      // dependencies must test the error first, while unloading ignores it and can still release
      // the bundle.
      error = stored->second;
      return loaded->second;
    }
    if (!m_LoadedAssetBundles->contains(dependency)) return nullptr;
  }
  return loaded->second;
}

bool AssetBundleManager::IsAssetBundleDownloaded(const std::string& assetBundleName) {
  return m_LoadedAssetBundles->contains(assetBundleName);
}

// Stage bundles have no variants, so names pass unchanged.
std::string AssetBundleManager::RemapVariantName(const std::string& name) { return name; }

std::string AssetBundleManager::BaseURLFor(const std::string& name) {
  // The first supplier with a non-empty answer decides, in list order; with none, the common base
  // URL is used.
  for (const auto& supply : *overrideBaseDownloadingURL) {
    if (!supply) continue;
    if (std::string url = supply(name); !url.empty()) return url;
  }
  return *m_BaseDownloadingURL;
}

engine::Ref<engine::AssetBundleManifest> AssetBundleManager::SavedManifest() {
  auto* users = UserManager::instance->Get();
  return users ? users->readAssetBundle : engine::Ref<engine::AssetBundleManifest>();
}

void AssetBundleManager::Update() {
  auto& queue = *m_InProgressOperations;
  for (std::size_t i = 0; i < queue.size();) {
    // A copy of the pointer keeps the operation alive past its erase and while Step's callbacks
    // may add to the queue.
    const auto operation = queue[i];
    if (!operation->Step()) {
      ++i;
      continue;
    }
    // The index stays: when A of A, B, C is done, B moves to its place and is stepped next. A
    // bundle registered here is thus ready for operations queued behind it in the same Update.
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    if (const auto* download = dynamic_cast<const AssetBundleDownloadOperation*>(operation.get())) Register(*download);
  }
}

void AssetBundleManager::Register(const AssetBundleDownloadOperation& download) {
  const std::string& name = download.assetBundleName;
  // An operation that ended with neither an error nor a bundle counts as failed, so nothing waits
  // for it forever.
  if (download.error.empty() && download.assetBundle) {
    (*m_LoadedAssetBundles)[name] = download.assetBundle;
  } else {
    (*m_DownloadingErrors)[name] =
        "Failed downloading bundle " + name + " from " + download.GetSourceURL() + ": " + download.error;
  }
  // Done on failure too, or later requests would take the download for one still under way.
  m_DownloadingBundles->erase(name);
}
