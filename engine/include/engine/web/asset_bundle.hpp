#pragma once
// A loaded scene bundle. The run keeps every loaded bundle until it is unloaded; unloading marks it
// (and its manifest) dead, so every Ref to either reads empty.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/web/asset_bundle_manifest.hpp"
#include "engine/web/bundle_format.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;
class GameObject;
class Transform;
class Run;
template <class Op>
class PerFrameOperations;

class AssetBundle : public Object {
 public:
  explicit AssetBundle(BundleContents contents);
  AssetBundle(std::string name, std::vector<std::string> scenes) : AssetBundle(BundleContents{std::move(name), std::move(scenes), {}, {}}) {}

  // Decode and register with the current run. Anything that is not a valid bundle loads as none,
  // silently (the caller decides what to log); so does a bundle whose name is already loaded, with
  // an error line. A bundle loaded from inside the download cache keeps the cache in use.
  static Ref<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> bytes);
  static Ref<AssetBundle> LoadFromFile(const std::filesystem::path& path);
  // LoadFromFile on a later frame, so that a routine awaiting it lets the screen draw meanwhile.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path);

  const std::string& name() const { return name_; }
  const std::vector<std::string>& GetAllScenePaths() const { return scenes_; }
  bool ListsScene(const std::string& scene) const;
  std::vector<std::string> GetAllAssetNames() const;
  std::optional<std::vector<std::uint8_t>> LoadAsset(const std::string& name) const;
  // Loads the object asset `name` on a later frame: the app's bundled template of that name, built
  // under `parent` (a root of the active scene without one) and kept as an object made from this
  // bundle. The request's asset() stays empty when the bundle lists no asset of that name, the app
  // has no such template, or the bundle or the parent is gone by then.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name, Transform* parent = nullptr);
  // Empty when the bundle carries no manifest.
  Ref<AssetBundleManifest> LoadManifest() const;

  // Records an object built from this bundle, so that Unload(true) destroys it.
  void AddMadeObject(GameObject& object);
  // Releases the bundle; with `unloadAllLoadedObjects` the objects made from it are destroyed too.
  void Unload(bool unloadAllLoadedObjects);

 private:
  friend class Run;
  static Ref<AssetBundle> Register(std::optional<BundleContents> contents, bool fromDownloadCache);

  std::string name_;
  std::vector<std::string> scenes_;
  std::vector<BundleAsset> assets_;
  std::unique_ptr<AssetBundleManifest> manifest_;
  std::vector<Ref<GameObject>> madeObjects_;
  bool retainsDownloadCache_ = false;
};

// A bundle operation that the run moves along once per frame, from the frame after it was asked for.
class BundleOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }

 protected:
  friend class AssetBundle;
  template <class>
  friend class PerFrameOperations;

  // Ties the operation to the run in progress; without one it is done at once, with no result.
  template <class Op>
  static std::shared_ptr<Op> Begin();
  bool Due(Run& run) const;

  Run* run_ = nullptr;
  std::uint64_t startFrame_ = 0;
  bool done_ = false;
};

// A bundle file being opened; `assetBundle()` is empty once done when the file held no bundle.
// A request that nobody holds any more opens nothing.
class AssetBundleCreateRequest : public BundleOperation {
 public:
  Ref<AssetBundle> assetBundle() const { return bundle_; }

 private:
  friend class AssetBundle;
  template <class>
  friend class PerFrameOperations;

  void Step(Run& run);

  std::filesystem::path path_;
  Ref<AssetBundle> bundle_;
};

// An object asset being loaded from a bundle; a request that nobody holds any more builds nothing.
class AssetBundleRequest : public BundleOperation {
 public:
  Ref<GameObject> asset() const { return asset_; }

 private:
  friend class AssetBundle;
  template <class>
  friend class PerFrameOperations;

  void Step(Run& run);

  Ref<AssetBundle> bundle_;
  std::string name_;
  bool hasParent_ = false;
  Ref<GameObject> parent_;
  Ref<GameObject> asset_;
};

}  // namespace engine
