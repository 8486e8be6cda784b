#include "zones/activity_unlock_manager.hpp"

#include "engine/core/run.hpp"
#include "engine/web/asset_bundle.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/switch_ar.hpp"

void ActivityUnlockManager::Start() { ins = this; }

void ActivityUnlockManager::LoadObj() {
  const std::string name = engine::prefs().GetString(activityNameKey);
  // The stored name becomes a path: only a plain item name may.
  const auto path = zones::SceneBundleCache::PathOf(name);
  if (!path) {
    engine::LogWarning("Refused to load the object \"" + name + "\": not an item name");
    return;
  }
  StartCoroutine(LoadObject(path->string(), name));
}

engine::Routine ActivityUnlockManager::LoadObject(std::string path, std::string name) {
  auto opening = engine::AssetBundle::LoadFromFileAsync(path);
  co_await opening;
  auto bundle = opening->assetBundle();
  if (!bundle) {
    engine::Log("Failed to load AssetBundle!");
    co_return;
  }
  auto loading = bundle->LoadAssetAsync(name, container ? &container->transform() : nullptr);
  co_await loading;
  if (bundle) bundle->Unload(false);
  if (loading->asset()) zones::CallLoadData<SwitchAR>();
}
