#pragma once
// What the Ludo game uses of the app around it, handed over by the app when it adds the Ludo
// scenes to its build: the tracking client, and the one parental gate every share goes through.
#include <functional>
#include <string>

#include "engine/scene/game_object.hpp"

namespace ludomultiplayer {

struct LudoAppServices {
  std::function<void(int activity, int event)> sendTracking;
  // The share sheet with `text` and `subject`, behind the parental gate.
  std::function<void(const std::string& text, const std::string& subject)> shareBehindGate;
  // A file with a text through the system's send action, behind the parental gate.
  std::function<void(const std::string& type, const std::string& text, const std::string& subject, const std::string& file)> sendBehindGate;
  // The tracking client's activity timer: its start, and its end with the duration record.
  std::function<void()> startTiming;
  std::function<void(int activity, int event)> sendDuration;
  // The browser or store at `address`, behind the parental gate.
  std::function<void(const std::string& address)> openBehindGate;
  // Adds under `holder` the button that leaves the Ludo game through the app's exit, and to its
  // scene the parental gate.
  std::function<void(engine::GameObject& holder)> addAppControls;
};

LudoAppServices& AppServices();

}  // namespace ludomultiplayer
