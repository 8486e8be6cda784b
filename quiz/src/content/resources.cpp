/*
 * Loads resources either from those built into the app or from a web server by way of a local
 * Downloads folder. The local manager takes pictures from the decoded picture cache and other
 * kinds straight from the built-in resources. The remote manager's LoadAsync downloads and saves
 * first, then uses LoadSync to read the saved files: content as single picture files, details as
 * items inside asset bundles. Names pass CheckedSegments before they become part of a download
 * path or URL.
 */
#include "quiz/content/resources.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"
#include "engine/media/image_conversion.hpp"
#include "engine/web/url.hpp"
#include "engine/web/web_request.hpp"
#include "quiz/content/game_controller.hpp"

namespace PictureQuiz {
namespace {

constexpr std::string_view kDownloads = "Downloads";
// Seconds from 1601-01-01 to 1970-01-01, both UTC.
constexpr std::int64_t kSeconds1601To1970 = 11644473600;

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : std::string(separator)) + part;
  return text;
}

std::string EncodedPath(const std::vector<std::string>& segments) {
  std::string text;
  // Segments are encoded one at a time, so the slashes between them remain separators.
  for (const auto& segment : segments) text += "/" + engine::PercentEncode(segment);
  return text;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty vector; nullopt means the file could not be opened.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool IsFailure(const engine::WebRequest& request) { return request.result() != engine::WebResult::Success; }

}  // namespace

template <>
std::shared_ptr<GameSettings> DecodeAsset<GameSettings>(std::span<const std::uint8_t> bytes) {
  return GameSettings::FromJson({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}
template <>
std::shared_ptr<LoadingSettings> DecodeAsset<LoadingSettings>(std::span<const std::uint8_t> bytes) {
  return LoadingSettings::FromJson({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}
template <>
std::shared_ptr<LocalizationData> DecodeAsset<LocalizationData>(std::span<const std::uint8_t> bytes) {
  return LocalizationData::FromJson({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}
template <>
std::shared_ptr<Picture> DecodeAsset<Picture>(std::span<const std::uint8_t> bytes) {
  // The initial size of 1 by 1 doesn't matter, because the rectangle is measured after LoadImage
  // has filled the texture. The pivot is the picture's centre.
  auto texture = std::make_shared<engine::Texture2D>(1, 1);
  if (!engine::LoadImage(*texture, bytes)) return nullptr;
  const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
}

std::string CurrentImagesExtension() {
  if (auto* controller = GameController::Instance->Get()) return controller->RemoteImagesExtension();
  return "png";
}

void LevelImagesResource::SetResourceObject(const IResource& obj) {
  ContentResource<Picture>::SetResourceObject(obj);
  const std::string name = obj.Name();
  names = {name};
  // The first picture has no number: "cat" gives cat, cat_2, cat_3 and cat_4.
  if (obj.GetGameType() == GameMode::FourImages) names = {name, name + "_2", name + "_3", name + "_4"};
}

std::optional<std::vector<std::string>> CheckedSegments(const std::vector<std::string>& segments) {
  for (const std::string& segment : segments) {
    // One bad segment rejects the whole list, so no name can lead to another folder. The explicit
    // length 3 keeps the NUL character in the searched set; without it the view would end before
    // it. An empty list passes, so callers that need a segment must check for that.
    const bool bad = segment.empty() || segment == "." || segment == ".." ||
                     segment.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos;
    if (bad) {
      engine::LogWarning("Refused the content name \"" + segment + "\": a name is one path segment");
      return std::nullopt;
    }
  }
  return segments;
}

std::string CacheBustingQuery() {
  const auto& clock = engine::run().wallClock();
  // The value counts units of 100 nanoseconds since 1601; at the start of 1970 it would be
  // 116444736000000000. As it changes with time, a cache between here and the server doesn't
  // answer with an older copy.
  const double since1601 = clock.UtcSecondsExact() + static_cast<double>(kSeconds1601To1970);
  return "?v=" + std::to_string(static_cast<std::int64_t>(since1601 * 1e7));
}

// --- Local ----------------------------------------------------------------------------------------

void LocalResourcesManager::Append(ResourceBase& resource, const std::string& path) {
  if (resource.HoldsPictures()) resource.AppendPicture(pictures_->Get(path));
  else resource.AppendBuiltin(path);
}

void LocalResourcesManager::LoadSync(ResourceBase& resource) {
  const std::string base = Joined(resource.path, "/");
  for (const std::string& name : resource.names) Append(resource, base + "/" + name);
}

engine::Task<bool> LocalResourcesManager::LoadAsync(std::shared_ptr<ResourceBase> resource) {
  const std::string base = Joined(resource->path, "/");
  // Thanks to this copy, the code after each co_await uses no member of the manager.
  const auto pictures = pictures_;
  for (const std::string& name : resource->names) {
    const std::string path = base + "/" + name;
    auto operation = resource->StartBuiltin(path);
    co_await operation;
    // The request decodes only when asked for its asset; pictures come from the cache instead.
    if (resource->HoldsPictures()) resource->AppendPicture(pictures->Get(path));
    else resource->AppendFinished(*operation);
  }
  co_return true;
}

// --- Remote ---------------------------------------------------------------------------------------

RemoteResourcesManager::RemoteResourcesManager(std::string httpStorageUrl, std::filesystem::path dataFolder)
    : remoteDetailsUrl(httpStorageUrl + "/Downloads/" + platformName),
      remoteContentUrl(httpStorageUrl + "/Downloads"),
      detailsLocalPath(dataFolder / kDownloads / platformName),
      contentLocalPath(dataFolder / kDownloads),
      downloadsRoot_(dataFolder / kDownloads) {}

void RemoteResourcesManager::Release() {
  for (auto& [file, bundle] : cachedBundlesByPath)
    if (auto* open = bundle.Get()) open->Unload(false);
  // Once the map is empty, the next read of a details item opens its bundle again.
  cachedBundlesByPath.clear();
}

std::shared_ptr<Picture> RemoteResourcesManager::CreateSpriteFromFile(const std::filesystem::path& filePath) {
  std::error_code error;
  // This form of is_regular_file reports errors without throwing, so a failed lookup ends in the
  // same exception as a missing file. ReadPicture catches both exceptions thrown here.
  if (!std::filesystem::is_regular_file(filePath, error)) throw FileNotExistEsception("Could not find file '" + filePath.string() + "'");
  const auto bytes = ReadBytes(filePath);
  auto picture = bytes ? DecodeAsset<Picture>(*bytes) : nullptr;
  if (!picture) throw ReadingFileException();
  return picture;
}

std::shared_ptr<Picture> RemoteResourcesManager::ReadPicture(const std::filesystem::path& file) {
  if (auto cached = cachedSpritesByFilename.find(file); cached != cachedSpritesByFilename.end()) return cached->second;
  try {
    auto picture = CreateSpriteFromFile(file);
    cachedSpritesByFilename[file] = picture;
    return picture;
  } catch (const std::exception& e) {
    // A failure is logged but not cached, so a later call tries the file again.
    engine::Log(e.what());
    return nullptr;
  }
}

bool RemoteResourcesManager::ReadDetailsItem(ResourceBase& resource, const std::string& name) {
  // The path names the bundle file and the name an asset inside it, so several names can come from
  // one bundle.
  const auto segments = CheckedSegments(resource.path);
  const auto file = segments ? engine::ResolveInside(detailsLocalPath, Joined(*segments, "/")) : std::nullopt;
  if (!file) return false;
  engine::Ref<engine::AssetBundle> bundle;
  if (auto cached = cachedBundlesByPath.find(*file); cached != cachedBundlesByPath.end()) bundle = cached->second;
  // An opened bundle is kept for the next items of the same file. An empty reference in the map is
  // treated like a missing one and the file is opened again.
  if (!bundle) {
    bundle = engine::AssetBundle::LoadFromFile(*file);
    if (!bundle) {
      engine::Log("Cannot open " + file->string() + " as a bundle path");
      return false;
    }
    cachedBundlesByPath[*file] = bundle;
  }
  const auto bytes = bundle->LoadAsset(name);
  if (!bytes || !resource.AppendDecoded(*bytes)) {
    engine::Log("No asset " + name + " of that type in " + file->string() + " path");
    return false;
  }
  return true;
}

void RemoteResourcesManager::LoadSync(ResourceBase& resource) {
  for (const std::string& name : resource.names) {
    bool found = false;
    if (resource.Kind() == ResourceKind::Content) {
      auto segments = CheckedSegments(resource.path);
      if (segments && CheckedSegments({name})) {
        segments->push_back(name + "." + resource.extension);
        const auto file = engine::ResolveInside(contentLocalPath, Joined(*segments, "/"));
        if (auto picture = file ? ReadPicture(*file) : nullptr) {
          resource.AppendPicture(std::move(picture));
          found = true;
        }
      }
    } else if (resource.Kind() == ResourceKind::Details) {
      found = ReadDetailsItem(resource, name);
    }
    if (!found) {
      // It is all or nothing: if three of four pictures are found, the payload still ends up
      // empty.
      resource.ClearPayload();
      return;
    }
  }
}

engine::Task<bool> RemoteResourcesManager::DownloadContent(std::shared_ptr<ResourceBase> resource, std::string name) {
  auto segments = CheckedSegments(resource->path);
  // Both the path and the name must pass before they are used in the URL and the file path.
  if (!segments || !CheckedSegments({name})) co_return false;
  const std::string fileName = name + "." + resource->extension;
  const std::string url = remoteContentUrl + EncodedPath(*segments) + "/" + engine::PercentEncode(fileName);
  auto request = engine::WebRequest::Get(url + CacheBustingQuery());
  co_await request.Send();
  if (IsFailure(request)) {
    engine::Log("HTTP error: " + url);
    co_return false;
  }
  const auto folder = engine::ResolveInside(contentLocalPath, Joined(*segments, "/"));
  const auto file = folder ? engine::ResolveInside(*folder, fileName) : std::nullopt;
  std::error_code error;
  // A file is set only if folder is, so *folder is valid in the second operand. The comma
  // expression creates the folders and then tests the error; the file is written only if that
  // succeeded.
  if (!file || (std::filesystem::create_directories(*folder, error), error) ||
      !engine::ReplaceFileAtomically(*file, request.data())) {
    engine::Log("FileStream error: " + (file ? file->string() : fileName));
    co_return false;
  }
  co_return true;
}

engine::Task<bool> RemoteResourcesManager::DownloadDetails(std::shared_ptr<ResourceBase> resource) {
  const auto segments = CheckedSegments(resource->path);
  // An empty path is refused because the last segment is needed as the file name below.
  if (!segments || segments->empty()) co_return false;
  const std::string url = remoteDetailsUrl + EncodedPath(*segments);
  // A bundle is downloaded once per manager. The URL is compared without its query, which changes
  // over time, and is added only after saving, so a failed download can be repeated.
  if (std::find(downloadedAssets.begin(), downloadedAssets.end(), url) != downloadedAssets.end()) co_return true;
  auto request = engine::WebRequest::Get(url + CacheBustingQuery());
  co_await request.Send();
  if (IsFailure(request)) {
    engine::Log("HTTP error: " + url);
    co_return false;
  }
  // All but the last segment form the folder: {"a", "b"} is saved as b in folder a, and a single
  // segment goes directly into detailsLocalPath.
  std::vector<std::string> folderSegments(segments->begin(), segments->end() - 1);
  const auto folder = folderSegments.empty() ? std::optional(detailsLocalPath)
                                             : engine::ResolveInside(detailsLocalPath, Joined(folderSegments, "/"));
  std::error_code error;
  if (!folder || (std::filesystem::create_directories(*folder, error), error)) {
    engine::Log(error ? error.message() : "the mirror folder is outside Downloads");
    co_return false;
  }
  const auto file = *folder / segments->back();
  engine::Log("Saving file: " + file.string());
  // A bundle replaced while open would be read from its old bytes: the new file is opened afresh.
  if (auto open = cachedBundlesByPath.find(file); open != cachedBundlesByPath.end()) {
    if (auto* bundle = open->second.Get()) bundle->Unload(false);
    cachedBundlesByPath.erase(open);
  }
  if (!engine::ReplaceFileAtomically(file, request.data())) {
    engine::Log("FileStream error: " + file.string());
    co_return false;
  }
  downloadedAssets.push_back(url);
  co_return true;
}

engine::Task<bool> RemoteResourcesManager::LoadAsync(std::shared_ptr<ResourceBase> resource) {
  if (resource->Kind() == ResourceKind::Content) {
    for (const std::string& name : resource->names) {
      if (!co_await DownloadContent(resource, name)) co_return false;
      // LoadSync reads all names, not just the one downloaded, so the payload is emptied first to
      // avoid duplicates. While later names are not yet on disk the payload ends up empty; the
      // pass after the last download decides the result.
      resource->ClearPayload();
      LoadSync(*resource);
    }
  } else if (resource->Kind() == ResourceKind::Details) {
    if (!co_await DownloadDetails(resource)) co_return false;
    resource->ClearPayload();
    LoadSync(*resource);
  }
  // LoadSync returns nothing, so an empty payload is the sign that a saved file couldn't be read.
  // A resource without names ends here too.
  if (resource->Count() == 0) {
    engine::Log("Empty resource payload");
    co_return false;
  }
  co_return true;
}

}  // namespace PictureQuiz
