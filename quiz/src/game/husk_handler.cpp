#include "quiz/game/husk_handler.hpp"

#include "engine/core/run.hpp"
#include "engine/render/particle_system.hpp"
#include "quiz/game/erasure_manager.hpp"

namespace PictureQuiz {

void HuskHandler::OnEnable() {
  auto* effect = gameObject().GetComponent<engine::ParticleSystem>();
  const double lifetime = effect ? effect->startLifetime.constantMax : 0;
  if (effect) {
    effect->Stop();
    effect->Play();
  }
  returnAt_ = engine::run().clock().time + lifetime;
}

// Waited for here rather than in a routine: going back to the pool deactivates the flake, which
// would end a routine of its own from inside.
void HuskHandler::Update() {
  if (engine::run().clock().time >= returnAt_) ErasureManager::ReturnToPool(gameObject());
}

}  // namespace PictureQuiz
