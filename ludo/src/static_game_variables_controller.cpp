/*
 * Publishes itself as the shared instance on waking and keeps its object across scene changes
 * until destroy removes it.
 */
#include "ludo/static_game_variables_controller.hpp"

#include "engine/core/run.hpp"

namespace ludomultiplayer {

void StaticGameVariablesController::Awake() {
  ins = this;
  engine::run().DontDestroyOnLoad(gameObject());
}

void StaticGameVariablesController::destroy() {
  if (Alive()) engine::run().DestroyImmediate(gameObject());
}

}  // namespace ludomultiplayer
