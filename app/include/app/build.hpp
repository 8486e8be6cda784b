#pragma once
#include <memory>

#include "engine/scene/scene.hpp"

namespace app {

// The app's build list: every scene by build index and name.
std::shared_ptr<const engine::BuildList> Build();

}  // namespace app
