#include "backend/content.hpp"

#include <memory>
#include <utility>

#include "engine/web/bundle_format.hpp"
#include "shell/stage_tables.hpp"

namespace backend {
namespace {

struct StageFolder {
  std::string_view path;
  std::string_view manifestSuffix;
};

constexpr StageFolder kFolders[] = {{kStageFolderAR, ""}, {kStageFolderNonAR, kNonARSuffix}};

std::vector<std::string_view> StageScenes() {
  std::vector<std::string_view> scenes;
  for (const auto& stage : kAnimalStages) scenes.push_back(stage.name);
  for (const auto& stage : kMonumentStages) scenes.push_back(stage.name);
  return scenes;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

void AddFolder(const StageFolder& folder, ContentFiles& files) {
  const auto scenes = StageScenes();
  engine::BundleManifestData manifest;
  std::vector<std::pair<std::string, std::string>> stageFiles;  // file name, bytes
  for (auto scene : scenes) {
    const std::string bundle = StageBundleName(scene);
    const std::string file = bundle + std::string(folder.manifestSuffix) + bundle;
    // Named as its file, so that no two bundles the app may hold at once share a name.
    const auto bytes =
        engine::EncodeBundle({.name = file, .scenes = {std::string(scene)}, .assets = {}, .manifest = {}});
    manifest.entries.push_back({.bundle = bundle, .hash = engine::BundleHash(bytes), .dependencies = {}});
    stageFiles.emplace_back(file, AsText(bytes));
  }
  for (auto& [file, bytes] : stageFiles) files[std::string(folder.path) + file] = std::move(bytes);
  for (auto scene : scenes) {
    const std::string file = StageBundleName(scene) + std::string(folder.manifestSuffix);
    files[std::string(folder.path) + file] =
        AsText(engine::EncodeBundle({.name = file, .scenes = {}, .assets = {}, .manifest = manifest}));
  }
}

// HEAD is answered as GET; the backend takes the bytes off its reply.
Response Serve(const std::string& bytes) {
  return Response{.status = 200, .contentType = std::string(kBundleContentType), .body = bytes, .streamed = {}, .headers = {}};
}

}  // namespace

ContentFiles StageContent() {
  ContentFiles files;
  for (const auto& folder : kFolders) AddFolder(folder, files);
  return files;
}

void AddContentEndpoints(Router& router) {
  // Shared by every handler; the files never change while the backend runs.
  auto files = std::make_shared<const ContentFiles>(StageContent());
  for (const auto& [path, bytes] : *files) {
    router.Add(path, Methods::Read, [files, &bytes](const Request&) { return Serve(bytes); });
  }
}

}  // namespace backend
