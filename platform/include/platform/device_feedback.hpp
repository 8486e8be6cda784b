#pragma once
// Two small device services as headless stand-ins that record what the app asked: the vibration
// motor (event "vibrate", service "device") and the local-notification plug-in's cancel of a
// notification by number (event "notification-cancel" with id=N, service "notifications").
namespace platform {

class Vibration {
 public:
  static void Vibrate();
};

class LocalNotifications {
 public:
  static void Cancel(int id);
};

}  // namespace platform
