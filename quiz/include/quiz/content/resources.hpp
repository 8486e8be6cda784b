#pragma once
// Resource descriptions and the two managers that fill them: the local one reads the app's
// built-in resources, the remote one downloads from the quiz's content host into a mirror under
// "Downloads" in the data folder and reads the mirror.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/media/sprite.hpp"
#include "engine/scene/resources.hpp"
#include "engine/web/asset_bundle.hpp"
#include "quiz/content/assets.hpp"
#include "quiz/content/picture_cache.hpp"

namespace PictureQuiz {

// A picture of the quiz.
using Picture = engine::Sprite;

enum class ResourceKind { Details, Content, Other };

class ReadingFileException : public std::runtime_error {
 public:
  ReadingFileException() : std::runtime_error("Reading File Error") {}
  explicit ReadingFileException(const std::string& message) : std::runtime_error(message) {}
};
class FileNotExistEsception : public std::runtime_error {
 public:
  FileNotExistEsception() : std::runtime_error("File Not Exist") {}
  explicit FileNotExistEsception(const std::string& message) : std::runtime_error(message) {}
};

// What the managers see of a description, whatever its asset type.
class ResourceBase {
 public:
  virtual ~ResourceBase() = default;
  std::vector<std::string> path;
  std::vector<std::string> names;
  std::string extension;

  virtual ResourceKind Kind() const = 0;
  virtual bool HoldsPictures() const = 0;
  virtual void SetResourceObject(const IResource&) {}
  virtual std::size_t Count() const = 0;
  virtual void ClearPayload() = 0;
  // Appends the built-in asset at `resourcePath` (none when missing or of another type).
  virtual void AppendBuiltin(const std::string& resourcePath) = 0;
  virtual std::shared_ptr<engine::AsyncOperation> StartBuiltin(const std::string& resourcePath) = 0;
  virtual void AppendFinished(engine::AsyncOperation& operation) = 0;
  // Appends the asset decoded from a bundle's bytes; false, with nothing appended, when they do not decode.
  virtual bool AppendDecoded(std::span<const std::uint8_t> bytes) = 0;
  virtual void AppendPicture(std::shared_ptr<Picture> picture) = 0;
};

template <class T>
std::shared_ptr<T> DecodeAsset(std::span<const std::uint8_t> bytes);

template <class T>
class Resource : public ResourceBase {
 public:
  std::vector<std::shared_ptr<T>> payload;

  std::shared_ptr<T> GetFirst() const { return payload.empty() ? nullptr : payload.front(); }
  const std::vector<std::shared_ptr<T>>& GetAll() const { return payload; }

  ResourceKind Kind() const override { return ResourceKind::Other; }
  bool HoldsPictures() const override { return std::is_same_v<T, Picture>; }
  std::size_t Count() const override { return payload.size(); }
  void ClearPayload() override { payload.clear(); }
  void AppendBuiltin(const std::string& resourcePath) override { payload.push_back(engine::Resources::Load<T>(resourcePath)); }
  std::shared_ptr<engine::AsyncOperation> StartBuiltin(const std::string& resourcePath) override {
    return engine::LoadResourceAsync<T>(resourcePath);
  }
  void AppendFinished(engine::AsyncOperation& operation) override {
    payload.push_back(static_cast<engine::ResourceRequest<T>&>(operation).asset());
  }
  bool AppendDecoded(std::span<const std::uint8_t> bytes) override {
    auto asset = DecodeAsset<T>(bytes);
    if (!asset) return false;
    payload.push_back(std::move(asset));
    return true;
  }
  void AppendPicture(std::shared_ptr<Picture> picture) override {
    if constexpr (std::is_same_v<T, Picture>) payload.push_back(std::move(picture));
  }
};

template <class T>
class DetailsResource : public Resource<T> {
 public:
  DetailsResource() { this->path = {"details"}; }
  ResourceKind Kind() const override { return ResourceKind::Details; }
};

template <class T>
class SettingsResource : public DetailsResource<T> {
 public:
  SettingsResource() { this->path = {"details", "settings"}; }
};

class GameSettingsResource : public SettingsResource<GameSettings> {
 public:
  GameSettingsResource() { names = {"Game"}; }
};

class LoadingSettingsResource : public SettingsResource<LoadingSettings> {
 public:
  LoadingSettingsResource() { names = {"Loading"}; }
};

class LocalizationDataResource : public DetailsResource<LocalizationData> {
 public:
  LocalizationDataResource() { path = {"details", "localizations"}; }
  void SetResourceObject(const IResource& obj) override { names = {obj.Name()}; }
};

class LocalizationIconResource : public DetailsResource<Picture> {
 public:
  LocalizationIconResource() { path = {"details", "flags"}; }
  void SetResourceObject(const IResource& obj) override { names = {obj.Name()}; }
};

template <class T>
class ContentResource : public Resource<T> {
 public:
  ContentResource();
  ResourceKind Kind() const override { return ResourceKind::Content; }
  void SetResourceObject(const IResource& obj) override {
    const auto parents = obj.Parents();
    this->path.insert(this->path.end(), parents.begin(), parents.end());
  }
};

class LevelImagesResource : public ContentResource<Picture> {
 public:
  void SetResourceObject(const IResource& obj) override;
};

class ContentIconResource : public ContentResource<Picture> {
 public:
  ContentIconResource() { names = {"icon"}; }
  void SetResourceObject(const IResource& obj) override {
    ContentResource<Picture>::SetResourceObject(obj);
    path.push_back(obj.Name());
  }
};

// The controller's picture extension, for the content kinds ("png" without a controller).
std::string CurrentImagesExtension();

template <class T>
ContentResource<T>::ContentResource() {
  this->path = {"content"};
  this->extension = CurrentImagesExtension();
}

class ResourcesManager {
 public:
  virtual ~ResourcesManager() = default;
  virtual void LoadSync(ResourceBase& resource) = 0;
  // Fills `resource`; false when the routine ended without it.
  virtual engine::Task<bool> LoadAsync(std::shared_ptr<ResourceBase> resource) = 0;
  // Gives back what the manager holds open (the bundles of the remote mirror).
  virtual void Release() {}
};

class LocalResourcesManager : public ResourcesManager {
 public:
  explicit LocalResourcesManager(std::size_t pictureBudgetBytes = DecodedPictureCache::kDefaultBudgetBytes)
      : pictures_(std::make_shared<DecodedPictureCache>(pictureBudgetBytes)) {}
  void LoadSync(ResourceBase& resource) override;
  engine::Task<bool> LoadAsync(std::shared_ptr<ResourceBase> resource) override;
  const DecodedPictureCache& pictures() const { return *pictures_; }

 private:
  void Append(ResourceBase& resource, const std::string& path);
  // Shared with the routines of LoadAsync, which may outlive a call.
  std::shared_ptr<DecodedPictureCache> pictures_;
};

class RemoteResourcesManager : public ResourcesManager {
 public:
  RemoteResourcesManager(std::string httpStorageUrl, std::filesystem::path dataFolder);

  const std::string platformName = "Android";
  std::string remoteDetailsUrl;
  std::string remoteContentUrl;
  std::filesystem::path detailsLocalPath;
  std::filesystem::path contentLocalPath;
  std::vector<std::string> downloadedAssets;
  std::map<std::filesystem::path, engine::Ref<engine::AssetBundle>> cachedBundlesByPath;
  std::map<std::filesystem::path, std::shared_ptr<Picture>> cachedSpritesByFilename;

  void LoadSync(ResourceBase& resource) override;
  engine::Task<bool> LoadAsync(std::shared_ptr<ResourceBase> resource) override;
  void Release() override;

  // Throws a file-not-found error for a missing file, ReadingFileException for one that is no picture.
  static std::shared_ptr<Picture> CreateSpriteFromFile(const std::filesystem::path& filePath);

 private:
  engine::Task<bool> DownloadContent(std::shared_ptr<ResourceBase> resource, std::string name);
  engine::Task<bool> DownloadDetails(std::shared_ptr<ResourceBase> resource);
  std::shared_ptr<Picture> ReadPicture(const std::filesystem::path& file);
  bool ReadDetailsItem(ResourceBase& resource, const std::string& name);
  std::filesystem::path downloadsRoot_;
};

// The path's segments that reach a file or an address, or none (logged) when one is empty, "..",
// "." or holds a separator: content text cannot point outside the mirror or another address.
std::optional<std::vector<std::string>> CheckedSegments(const std::vector<std::string>& segments);

// The quiz's own cache-defeating query: "?v=" and the time in 100-nanosecond steps since 1601 UTC.
std::string CacheBustingQuery();

}  // namespace PictureQuiz
