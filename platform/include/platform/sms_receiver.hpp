#pragma once
// Incoming SMS as a headless stand-in: a delivered message reaches the app's listener on the
// main thread at the next frame. A message that arrives while nobody listens is dropped, as the
// phone's broadcast would be for an app that has not subscribed.
#include <functional>
#include <string>

namespace platform {

class SmsReceiver {
 public:
  // One listener per run; an empty function unsubscribes.
  static void SetListener(std::function<void(std::string sender, std::string text)> listener);
  // The control side (player, tests, the embedded backend's outgoing SMS). Main thread only;
  // ignored without a running app.
  static void Deliver(std::string sender, std::string text);
};

}  // namespace platform
