/*
 * Registers a read endpoint for each hub bundle, in an AR and a non-AR folder, and builds the
 * bundle when it is asked for. AddHubContentEndpoints walks the stage hubs and then the
 * activities; both paths describe a bundle with Holding and register it with Serve. The handlers
 * refer to the settings, so these must outlive the router.
 */
#include "backend/hub_content.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/concat.hpp"
#include "zones/hub_tables.hpp"

namespace backend {
namespace {

constexpr std::string_view kAR = "/Android/";
constexpr std::string_view kNonAR = "/AndroidNonAR/";

// One served file: what it is called inside and what it holds but its filler.
struct HubFile {
  std::string path;
  GeneratedBundle shape;
};

void Serve(Router& router, const ZoneContentSettings& settings, HubFile file) {
  // Only the shape is moved out of `file`, so file.path is still whole for Add. The size is read
  // from the settings on each request, not fixed at registration.
  router.Add(file.path, Methods::Read, [shape = std::move(file.shape), &settings](const Request&) {
    return StreamedBundle(SizedBundle(shape, settings.itemBundleBytes));
  });
}

GeneratedBundle Holding(std::string name, std::vector<std::string> scenes, std::string asset) {
  return {.name = std::move(name), .scenes = std::move(scenes), .assets = {{std::move(asset), 0}}};
}

void AddStageHub(Router& router, const ZoneContentSettings& settings, const zones::HubData& hub) {
  const std::string folder = engine::Concat("/", hub.folder);
  for (const zones::HubStage& stage : hub.stages) {
    const std::string name(stage.bundle);
    const std::string nonAR = engine::Concat(name, hub.nonARSuffix);
    // A scene named by the hub stands for all its stages; otherwise each stage brings its own. The
    // two builds decide this separately.
    const std::string scene(hub.bundleScene.empty() ? stage.scene : hub.bundleScene);
    const std::string sceneNonAR(hub.bundleSceneNonAR.empty() ? stage.scene : hub.bundleSceneNonAR);
    Serve(router, settings, {engine::Concat(folder, kAR, name), Holding(name, {scene}, "content")});
    Serve(router, settings, {engine::Concat(folder, kNonAR, nonAR), Holding(nonAR, {sceneNonAR}, "content")});
  }
}

// The colouring objects in both builds, each bundle holding the object template of its name; Ludo
// in the AR folder only, which every device asks.
void AddActivities(Router& router, const ZoneContentSettings& settings) {
  const std::string folder = engine::Concat("/", zones::kActivityFolder);
  for (const zones::ActivityEntry& activity : zones::kActivities) {
    const std::string name(activity.name);
    if (activity.name == zones::kLudo) {
      std::vector<std::string> scenes(zones::kLudoScenes.begin(), zones::kLudoScenes.end());
      Serve(router, settings, {engine::Concat(folder, kAR, name), Holding(name, std::move(scenes), "content")});
      // Skips the pair below, so Ludo gets no non-AR path.
      continue;
    }
    const std::string nonAR = engine::Concat(name, zones::kActivityNonARSuffix);
    Serve(router, settings, {engine::Concat(folder, kAR, name), Holding(name, {}, name)});
    // The suffix goes on the file and bundle name only; the asset inside keeps the plain name in
    // both builds.
    Serve(router, settings, {engine::Concat(folder, kNonAR, nonAR), Holding(nonAR, {}, name)});
  }
}

}  // namespace

void AddHubContentEndpoints(Router& router, const ZoneContentSettings& settings) {
  for (const zones::HubData* hub : zones::kStageHubs) AddStageHub(router, settings, *hub);
  AddActivities(router, settings);
}

}  // namespace backend
