/*
 * Looks scenes up in the bundle's own list, but hands unloading to the current run.
 */
#include "engine/asset_bundle.hpp"

#include <algorithm>

#include "engine/run.hpp"

namespace engine {

bool AssetBundle::ListsScene(const std::string& scene) const {
  // Exact, case-sensitive match; an empty list gives false.
  return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end();
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) { Run::Current().UnloadBundle(*this, unloadAllLoadedObjects); }

}  // namespace engine
