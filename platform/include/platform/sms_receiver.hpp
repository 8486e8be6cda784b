#pragma once
// Incoming SMS as a headless stand-in: a delivered message reaches the app's listener on the
// main thread at the next frame, and only while the app holds the permission to receive SMS. A
// message that arrives while nobody listens, or without the permission, is dropped, as the
// phone's broadcast would be.
#include <functional>
#include <string>

namespace platform {

inline constexpr const char* kReceiveSmsPermission = "android.permission.RECEIVE_SMS";

class SmsReceiver {
 public:
  using Listener = std::function<void(std::string sender, std::string text)>;

  // One listener per run; an empty function unsubscribes. Returns the subscription's number.
  static int SetListener(Listener listener);
  // Unsubscribes only while subscription `id` is still the listener: a later subscriber stays.
  static void RemoveListener(int id);
  // The control side (player, tests, the embedded backend's outgoing SMS). Main thread only;
  // ignored without a running app.
  static void Deliver(std::string sender, std::string text);
};

}  // namespace platform
