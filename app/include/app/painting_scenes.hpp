#pragma once
// The colouring-book scenes the zone menus and the activity page list open by name, and the
// activity zone's colouring objects that their bundles hand out. The colouring book itself comes
// with its own subsystem; until then each AR scene carries the AR switch with its cameras, board,
// interfaces and loading screen, and the zone manager whose LoadObj the switch calls.
#include "engine/scene/scene.hpp"

namespace app {

void AddPaintingScenes(engine::BuildList& list);

}  // namespace app
