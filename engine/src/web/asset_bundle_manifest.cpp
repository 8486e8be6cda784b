/*
 * Answers queries on a bundle manifest by scanning its entry list afresh on each call, with no
 * index or cache. Unknown bundle names give empty results, not errors, and the dependency walk
 * repeats the same lookup for each name it reaches.
 */
#include "engine/web/asset_bundle_manifest.hpp"

#include <algorithm>

namespace engine {

const BundleManifestEntry* AssetBundleManifest::Find(const std::string& bundle) const {
  auto it = std::find_if(data_.entries.begin(), data_.entries.end(), [&](auto& e) { return e.bundle == bundle; });
  return it == data_.entries.end() ? nullptr : &*it;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (auto& entry : data_.entries) names.push_back(entry.bundle);
  return names;
}

std::string AssetBundleManifest::GetAssetBundleHash(const std::string& bundle) const {
  auto* entry = Find(bundle);
  return entry ? entry->hash : std::string();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
  // Breadth first: `found` doubles as the queue, and skipping names already in it ends cycles.
  std::vector<std::string> found;
  auto follow = [&](const BundleManifestEntry* entry) {
    if (!entry) return;
    for (auto& dependency : entry->dependencies)
      if (dependency != bundle && std::find(found.begin(), found.end(), dependency) == found.end())
        found.push_back(dependency);
  };
  follow(Find(bundle));
  // Indexed because follow appends to found during the loop, which would invalidate iterators. If
  // A needs B and C, and B needs C and D, asking for A gives B, C, D.
  for (std::size_t i = 0; i < found.size(); ++i) follow(Find(found[i]));
  return found;
}

}  // namespace engine
