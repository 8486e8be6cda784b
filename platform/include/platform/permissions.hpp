#pragma once
// Runtime permissions ("android.permission.CAMERA"...), as a headless stand-in: a request is
// answered on a later frame, on the main thread, as the device profile's `permissions` says
// (missing = denied). A granted permission stays granted for the rest of the run and is kept in
// the device profile, which outlives runs as the install does.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Permission {
 public:
  // True once granted in this run, or when the profile marks it granted (a grant of an earlier run).
  static bool HasUserAuthorizedPermission(const std::string& name);
  static void RequestUserPermission(const std::string& name, std::function<void(bool granted)> answer = {});
  // The names the app asked for in this run, in order.
  static const std::vector<std::string>& Requests();
};

}  // namespace platform
