#pragma once
// A loaded scene bundle. The run keeps every loaded bundle until it is unloaded.
#include <string>
#include <vector>

#include "engine/ref.hpp"

namespace engine {

class AssetBundle : public Object {
 public:
  AssetBundle(std::string name, std::vector<std::string> scenes) : name_(std::move(name)), scenes_(std::move(scenes)) {}

  const std::string& name() const { return name_; }
  const std::vector<std::string>& GetAllScenePaths() const { return scenes_; }
  bool ListsScene(const std::string& scene) const;
  // Releases the bundle; with `unloadAllLoadedObjects` the objects made from it are destroyed too.
  void Unload(bool unloadAllLoadedObjects);

 private:
  std::string name_;
  std::vector<std::string> scenes_;
};

}  // namespace engine
