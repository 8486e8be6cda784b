#pragma once
// Finding the object a script names by its path, as the checks and the finger commands do.
#include <string>

#include "engine/core/run.hpp"

namespace player {

// The object at `path` as `Run::Find` sees it, or why it could not be reached ("... is hidden",
// "no object at ...").
struct Located {
  engine::GameObject* object = nullptr;
  std::string failure;
};
Located Locate(engine::Run& run, const std::string& path);

}  // namespace player
