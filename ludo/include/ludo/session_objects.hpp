#pragma once
// The Ludo game's objects that outlive its scenes: the player-data connection, the login-kind and
// profile object and the connection-lost dialog. Each survives scene loads, registers with the
// session when it starts, and is torn down by `destroy()` when the child leaves Ludo.
#include "engine/core/behaviour.hpp"

namespace ludomultiplayer {

// The player-data client's own persistent web-request object carries this name.
inline constexpr const char* kPlayerDataRequestObject = "PlayFabHttp";

class PlayFabManager : public engine::Script<PlayFabManager> {
 public:
  void Start() override;
  // Destroys this object at once, not at the end of the frame.
  void destroy();

  static void Describe(engine::ClassBuilder<PlayFabManager>& c) {
    c.Name("PlayFabManager").Method("destroy", &PlayFabManager::destroy);
  }
};

class FacebookManager : public engine::Script<FacebookManager> {
 public:
  void Start() override;
  void destroy();

  static void Describe(engine::ClassBuilder<FacebookManager>& c) {
    c.Name("FacebookManager").Method("destroy", &FacebookManager::destroy);
  }
};

class ConnectionLostController : public engine::Script<ConnectionLostController> {
 public:
  void Start() override;
  void destroy();

  static void Describe(engine::ClassBuilder<ConnectionLostController>& c) {
    c.Name("ConnectionLostController").Method("destroy", &ConnectionLostController::destroy);
  }
};

}  // namespace ludomultiplayer
