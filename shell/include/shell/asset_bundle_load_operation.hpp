#pragma once
// The stage-bundle manager's load operations. The manager's queue steps each one once per frame
// (once per manager object) until it reports finished; a routine can await any of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/web/asset_bundle_manifest.hpp"
#include "engine/web/bundle_download.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/scene.hpp"

struct LoadedAssetBundle;

class AssetBundleLoadOperation : public engine::AsyncOperation {
 public:
  // One step; true once the operation has finished and leaves the queue.
  virtual bool Step() = 0;
  virtual bool IsDone() const = 0;
  bool isDone() const final { return IsDone(); }
};

// --- Downloads -----------------------------------------------------------------------------------

class AssetBundleDownloadOperation : public AssetBundleLoadOperation {
 public:
  explicit AssetBundleDownloadOperation(std::string name) : assetBundleName(std::move(name)) {}

  bool Step() final;
  bool IsDone() const final { return done; }

  virtual bool downloadIsDone() const = 0;
  virtual void FinishDownload() = 0;
  virtual std::string GetSourceURL() const = 0;

  bool done = false;
  std::string assetBundleName;
  std::shared_ptr<LoadedAssetBundle> assetBundle;  // set when the download gave a bundle
  std::string error;
};

// One engine bundle download of `url`: plain for the manifest bundle (whose name is empty),
// through the download cache for every other bundle.
class AssetBundleDownloadFromWebOperation : public AssetBundleDownloadOperation {
 public:
  AssetBundleDownloadFromWebOperation(std::string name, std::shared_ptr<engine::BundleDownload> download,
                                      std::string url);

  bool downloadIsDone() const override { return !download_ || download_->isDone(); }
  void FinishDownload() override;
  std::string GetSourceURL() const override { return url_; }

 private:
  static void KeepManifestBytes(std::span<const std::uint8_t> bytes);

  std::shared_ptr<engine::BundleDownload> download_;
  std::string url_;
};

// --- Assets --------------------------------------------------------------------------------------

enum class AssetType { Bytes, Manifest };

struct LoadedAsset {
  std::vector<std::uint8_t> bytes;                    // AssetType::Bytes
  engine::Ref<engine::AssetBundleManifest> manifest;  // AssetType::Manifest
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
 public:
  // Null until the asset has loaded, and when the bundle or the asset could not be had.
  virtual const LoadedAsset* GetAsset() const = 0;
};

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
 public:
  // A non-empty `refusal` (the manager could not even request the bundle) ends it at once.
  AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, AssetType type,
                                    std::string refusal = {});

  bool Step() override;
  bool IsDone() const override { return m_Request.has_value() || !m_DownloadingError.empty(); }
  const LoadedAsset* GetAsset() const override;
  const std::string& downloadingError() const { return m_DownloadingError; }

 protected:
  // Assets come out of a loaded bundle at once, so the request is its result.
  struct AssetRequest {
    std::optional<LoadedAsset> asset;
  };

  std::string m_AssetBundleName;
  std::string m_AssetName;
  AssetType m_Type;
  std::string m_DownloadingError;
  std::optional<AssetRequest> m_Request;
};

class AssetBundleLoadManifestOperation : public AssetBundleLoadAssetOperationFull {
 public:
  // `fromSavedManifest`: the manager took the manifest kept from an earlier run, so there is
  // nothing to load and the operation finishes at its first step.
  AssetBundleLoadManifestOperation(std::string bundleName, bool fromSavedManifest, std::string refusal = {});

  bool Step() override;
  bool IsDone() const override { return fromSavedManifest_ || AssetBundleLoadAssetOperationFull::IsDone(); }

 private:
  bool fromSavedManifest_;
};

// --- Scenes --------------------------------------------------------------------------------------

class AssetBundleLoadLevelOperation : public AssetBundleLoadOperation {
 public:
  AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool isAdditive,
                                std::string refusal = {});

  bool Step() override;
  bool IsDone() const override;
  // The bundle could not be had, or the scene did not load from it.
  bool failed() const { return !m_DownloadingError.empty() || (m_Request && m_Request->failed()); }
  const std::string& levelName() const { return m_LevelName; }
  const std::string& downloadingError() const { return m_DownloadingError; }

 protected:
  std::string m_AssetBundleName;
  std::string m_LevelName;
  bool m_IsAdditive;
  std::string m_DownloadingError;
  std::shared_ptr<engine::AsyncSceneLoad> m_Request;

 private:
  void ReportError();
  bool reported_ = false;
};
