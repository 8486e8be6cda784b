/*
 * Carries bundle requests forward one Step at a time until they finish: downloads first, then the
 * operations that wait for a downloaded bundle and take an asset, the manifest or a scene from it.
 * AssetBundleManager calls Step from its Update and files a finished download in its tables; the
 * waiting operations look there through GetLoadedAssetBundle. A missing bundle means wait, an
 * error text means end, so a failed download or a refused request also finishes its operation.
 */
#include "shell/asset_bundle_load_operation.hpp"

#include <filesystem>
#include <fstream>

#include "engine/core/run.hpp"
#include "shell/asset_bundle_manager.hpp"

using Manager = AssetBundleManager;

// --- Downloads -----------------------------------------------------------------------------------

bool AssetBundleDownloadOperation::Step() {
  // FinishDownload runs once, on the first step that finds the download over; the progress
  // callback below runs on every step, the last one included.
  if (!done && downloadIsDone()) {
    FinishDownload();
    done = true;
  }
  if (*Manager::percentFakerAddCent) (*Manager::percentFakerAddCent)();
  return done;
}

AssetBundleDownloadFromWebOperation::AssetBundleDownloadFromWebOperation(
    std::string name, std::shared_ptr<engine::BundleDownload> download, std::string url)
    : AssetBundleDownloadOperation(std::move(name)), download_(std::move(download)), url_(std::move(url)) {}

void AssetBundleDownloadFromWebOperation::FinishDownload() {
  if (!download_) return;
  error = download_->error();
  if (error.empty()) {
    if (auto bundle = download_->bundle()) {
      assetBundle = std::make_shared<LoadedAssetBundle>(bundle);
      // Only a bundle that carries a manifest is worth keeping for the next runs.
      if (assetBundleName.empty() && bundle->LoadManifest()) KeepManifestBytes(download_->bytes());
    } else {
      error = assetBundleName + " is not a valid asset bundle.";
    }
  }
  download_.reset();
}

// Written whole or not at all: a half-written file would be trusted by the next run.
void AssetBundleDownloadFromWebOperation::KeepManifestBytes(std::span<const std::uint8_t> bytes) {
  const auto file = engine::run().folders().data / Manager::kSavedManifestFile;
  auto part = file;
  part += ".part";
  {
    // The block ends the stream's life before the rename, and the flush brings buffered write
    // errors into the state tested next.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      Manager::Log(Manager::LogType::Error, "Could not save the manifest to " + file.string());
      return;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(part, file, renamed);
  if (renamed) {
    std::filesystem::remove(part, renamed);
    Manager::Log(Manager::LogType::Error, "Could not save the manifest to " + file.string());
    return;
  }
  // Set last, so the key stands for a file that was put in place whole; LoadAssetBundleInternal
  // looks for it before trying the saved manifest.
  engine::prefs().SetInt("SavedManifest", 1);
}

// --- Assets --------------------------------------------------------------------------------------

AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName,
                                                                     AssetType type, std::string refusal)
    : m_AssetBundleName(std::move(bundleName)),
      m_AssetName(std::move(assetName)),
      m_Type(type),
      m_DownloadingError(std::move(refusal)) {}

bool AssetBundleLoadAssetOperationFull::Step() {
  if (IsDone()) return true;
  // The error is written only when a stored one is found, so a refusal given at construction
  // survives the call and ends the operation as well.
  auto bundle = Manager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
  if (!m_DownloadingError.empty()) {
    Manager::Log(Manager::LogType::Error, m_DownloadingError);
    return true;
  }
  if (!bundle) return false;
  AssetRequest request;
  if (auto* source = bundle->m_AssetBundle.Get()) {
    if (m_Type == AssetType::Manifest) {
      if (auto manifest = source->LoadManifest()) request.asset = LoadedAsset{{}, manifest};
    } else if (auto bytes = source->LoadAsset(m_AssetName)) {
      request.asset = LoadedAsset{std::move(*bytes), {}};
    }
  }
  // The request is stored even when the asset was not found: the operation has then finished and
  // GetAsset returns null.
  m_Request = std::move(request);
  return true;
}

const LoadedAsset* AssetBundleLoadAssetOperationFull::GetAsset() const {
  return m_Request && m_Request->asset ? &*m_Request->asset : nullptr;
}

AssetBundleLoadManifestOperation::AssetBundleLoadManifestOperation(std::string bundleName, bool fromSavedManifest,
                                                                   std::string refusal)
    : AssetBundleLoadAssetOperationFull(std::move(bundleName), Manager::kManifestAssetName, AssetType::Manifest,
                                        std::move(refusal)),
      fromSavedManifest_(fromSavedManifest) {}

bool AssetBundleLoadManifestOperation::Step() {
  // The manager already holds the saved manifest by now: LoadAssetBundleInternal set it before
  // this operation was made, so there is nothing to wait for.
  if (fromSavedManifest_) return true;
  // Taken before the base Step, so the manifest is handed to the manager once, on the step that
  // completes the request.
  const bool wasDone = AssetBundleLoadAssetOperationFull::IsDone();
  const bool finished = AssetBundleLoadAssetOperationFull::Step();
  if (finished && !wasDone) {
    if (const auto* asset = GetAsset()) {
      Manager::m_AssetBundleManifest = asset->manifest;
    } else if (m_DownloadingError.empty()) {
      Manager::Log(Manager::LogType::Error, "The bundle " + m_AssetBundleName + " holds no manifest");
    }
  }
  return finished;
}

// --- Scenes --------------------------------------------------------------------------------------

AssetBundleLoadLevelOperation::AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName,
                                                             bool isAdditive, std::string refusal)
    : m_AssetBundleName(std::move(bundleName)),
      m_LevelName(std::move(levelName)),
      m_IsAdditive(isAdditive),
      m_DownloadingError(std::move(refusal)) {
  // The manager has logged why it could not request the bundle; the hub still hears of it now.
  if (!m_DownloadingError.empty()) {
    // Marked as reported here, or the first Step would log the refusal and call the panel a second
    // time.
    reported_ = true;
    if (*Manager::brakkoNoBundlePanel) (*Manager::brakkoNoBundlePanel)();
  }
}

bool AssetBundleLoadLevelOperation::Step() {
  if (!m_DownloadingError.empty()) {
    ReportError();
    return true;
  }
  if (!m_Request) {
    auto bundle = Manager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    // Tested before the bundle, because a failed dependency gives both an error and a loaded
    // bundle; the scene must not open then.
    if (!m_DownloadingError.empty()) {
      ReportError();
      return true;
    }
    if (!bundle) return false;
    // Started once; later steps find m_Request set and just ask whether the scene has loaded.
    m_Request = engine::run().LoadSceneAsync(
        m_LevelName, m_IsAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
  }
  return m_Request->isDone();
}

bool AssetBundleLoadLevelOperation::IsDone() const {
  return !m_DownloadingError.empty() || (m_Request && m_Request->isDone());
}

void AssetBundleLoadLevelOperation::ReportError() {
  if (reported_) return;
  reported_ = true;
  Manager::Log(Manager::LogType::Error, m_DownloadingError);
  if (*Manager::brakkoNoBundlePanel) (*Manager::brakkoNoBundlePanel)();
}
