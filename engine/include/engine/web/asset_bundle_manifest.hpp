#pragma once
// A bundle's manifest: the bundles it names, their hashes and dependencies. Owned by the bundle it
// came from, so every Ref to it reads empty once that bundle is unloaded.
#include <string>
#include <vector>

#include "engine/web/bundle_format.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class AssetBundleManifest : public Object {
 public:
  explicit AssetBundleManifest(BundleManifestData data) : data_(std::move(data)) {}

  std::vector<std::string> GetAllAssetBundles() const;
  // Empty when the manifest does not name `bundle`.
  std::string GetAssetBundleHash(const std::string& bundle) const;
  // Direct and indirect dependencies, nearest first, each once; `bundle` itself is never listed.
  std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

 private:
  const BundleManifestEntry* Find(const std::string& bundle) const;
  BundleManifestData data_;
};

}  // namespace engine
