#pragma once
// The colouring-book scenes the zone menus and the activity page list open by name. The colouring
// book itself comes with its own subsystem; until then each AR scene carries what the object load
// needs: the zone manager whose LoadObj the switch calls, with its container, and the switch.
#include "engine/scene/scene.hpp"

namespace app {

void AddPaintingScenes(engine::BuildList& list);

}  // namespace app
