/*
 * Three session-wide scripts share one pattern: Start keeps the object across scene changes and
 * stores the script in GameManager, and destroy removes the whole object, not just the script.
 */
#include "ludo/session_objects.hpp"

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"

namespace ludomultiplayer {

namespace {

void KeepAcrossScenes(engine::Behaviour& self) { engine::run().DontDestroyOnLoad(self.gameObject()); }

void DestroyObjectNow(engine::Behaviour& self) {
  // The check lets destroy be called again after the object is gone, when there is nothing left to
  // remove.
  if (self.Alive()) engine::run().DestroyImmediate(self.gameObject());
}

}  // namespace

void PlayFabManager::Start() {
  KeepAcrossScenes(*this);
  GameManager::Instance().playfabManager = this;
}

void PlayFabManager::destroy() { DestroyObjectNow(*this); }

void FacebookManager::Start() {
  KeepAcrossScenes(*this);
  GameManager::Instance().facebookManager = this;
}

void FacebookManager::destroy() { DestroyObjectNow(*this); }

void ConnectionLostController::Start() {
  KeepAcrossScenes(*this);
  GameManager::Instance().connectionLost = this;
}

void ConnectionLostController::destroy() { DestroyObjectNow(*this); }

}  // namespace ludomultiplayer
