/*
 * Loads asset bundles from memory or files, registers them with the current run and makes objects
 * from their assets. Both loaders pass decoded contents to Register, which refuses a bundle whose
 * name is already loaded. The async requests are created by Begin and stepped by the run's
 * per-frame list; they do their work in a later frame than the one they began in. Failures come
 * back as empty results.
 */
#include "engine/web/asset_bundle.hpp"

#include <algorithm>
#include <fstream>

#include "engine/scene/game_object.hpp"
#include "engine/core/run.hpp"
#include "per_frame_operations.hpp"

namespace engine {

namespace {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  // The size is checked before the buffer is allocated, so a file over the limit costs no memory.
  if (error || size > kMaxBundleBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
  std::error_code error;
  const auto base = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  const auto full = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const auto relative = full.lexically_relative(base);
  // Both paths are made canonical first, so dots and links in existing parts are resolved before
  // comparing. For the folder /a/b, /a/b/c gives "c" and is inside, /a/x gives "../x" and is not,
  // and the folder itself gives "." and is not.
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace

template <class Op>
std::shared_ptr<Op> BundleOperation::Begin() {
  auto operation = std::make_shared<Op>();
  auto* run = Run::CurrentOrNull();
  if (!run) {
    // Without a run nothing would ever step the operation, so it is finished at once and a caller
    // waiting for it does not hang.
    operation->done_ = true;
    return operation;
  }
  operation->run_ = run;
  operation->startFrame_ = run->clock().frameCount;
  PerFrameOperations<Op>::Add(*run, operation);
  return operation;
}

// The comparison is strict, so a request never completes in its starting frame. That also gives
// the callers of Begin time to fill in its fields after it has been put on the list.
bool BundleOperation::Due(Run& run) const { return run.clock().frameCount > startFrame_; }

void AssetBundleCreateRequest::Step(Run& run) {
  if (!Due(run)) return;
  bundle_ = AssetBundle::LoadFromFile(path_);
  done_ = true;
}

void AssetBundleRequest::Step(Run& run) {
  if (!Due(run)) return;
  // Set before the checks, so a request that fails at any of them still ends, with an empty asset.
  done_ = true;
  // The bundle may have been unloaded, or the parent destroyed, since the request was made. A lost
  // parent ends the request instead of placing the object at the root.
  if (!bundle_ || (hasParent_ && !parent_)) return;
  const auto names = bundle_->GetAllAssetNames();
  if (std::find(names.begin(), names.end(), name_) == names.end()) return;
  GameObject* made = run.InstantiateBundled(name_, hasParent_ ? &parent_->transform() : nullptr);
  if (!made) return;
  bundle_->AddMadeObject(*made);
  asset_ = *made;
}

AssetBundle::AssetBundle(BundleContents contents)
    : name_(std::move(contents.name)), scenes_(std::move(contents.scenes)), assets_(std::move(contents.assets)) {
  if (contents.manifest) manifest_ = std::make_unique<AssetBundleManifest>(std::move(*contents.manifest));
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> bytes) {
  return Register(DecodeBundle(bytes), false);
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
  auto* run = Run::CurrentOrNull();
  if (!run) return {};
  auto bytes = ReadWholeFile(path);
  if (!bytes) return {};
  // A bundle read from inside the download cache's folder is marked, so that Register keeps the
  // cache retained for it; one loaded from memory is not.
  return Register(DecodeBundle(*bytes), IsInside(run->downloadCache().folder(), path));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path) {
  auto request = BundleOperation::Begin<AssetBundleCreateRequest>();
  request->path_ = path;
  return request;
}

Ref<AssetBundle> AssetBundle::Register(std::optional<BundleContents> contents, bool fromDownloadCache) {
  auto* run = Run::CurrentOrNull();
  // Contents that could not be decoded arrive here as no value, and like a missing run they give
  // an empty Ref.
  if (!contents || !run) return {};
  for (auto* loaded : run->LoadedBundles())
    if (loaded->name() == contents->name) {
      run->LogError("The AssetBundle '" + contents->name +
                    "' can't be loaded because another AssetBundle with the same files is already loaded.");
      return {};
    }
  // The contents are moved from here on, so the name comparison and its message have to come
  // first. The run takes ownership of the bundle, and callers get only a Ref.
  auto& bundle = run->AddBundle(std::make_unique<AssetBundle>(std::move(*contents)));
  if (fromDownloadCache) {
    run->downloadCache().Retain();
    // Records on the bundle that it holds one Retain on the cache.
    bundle.retainsDownloadCache_ = true;
  }
  return bundle;
}

bool AssetBundle::ListsScene(const std::string& scene) const {
  return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (auto& asset : assets_) names.push_back(asset.name);
  return names;
}

std::optional<std::vector<std::uint8_t>> AssetBundle::LoadAsset(const std::string& name) const {
  auto it = std::find_if(assets_.begin(), assets_.end(), [&](auto& a) { return a.name == name; });
  if (it == assets_.end()) return std::nullopt;
  return it->bytes;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& name, Transform* parent) {
  auto request = BundleOperation::Begin<AssetBundleRequest>();
  request->bundle_ = *this;
  request->name_ = name;
  // Kept apart from the Ref, because an empty parent_ alone could not tell a destroyed parent from
  // a request made without one.
  request->hasParent_ = parent != nullptr;
  if (parent) request->parent_ = parent->gameObject();
  return request;
}

// The bundle owns the manifest; a bundle that came without one gives an empty Ref.
Ref<AssetBundleManifest> AssetBundle::LoadManifest() const { return manifest_.get(); }

void AssetBundle::AddMadeObject(GameObject& object) { madeObjects_.emplace_back(object); }

void AssetBundle::Unload(bool unloadAllLoadedObjects) { Run::Current().UnloadBundle(*this, unloadAllLoadedObjects); }

}  // namespace engine
