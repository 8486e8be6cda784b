/*
 * Logs the app version and shows it in the label, if set.
 */
#include "shell/get_version.hpp"

#include "engine/core/run.hpp"
#include "platform/device.hpp"

void GetVersion::Start() {
  const std::string& version = platform::device().version;
  engine::run().Log(version);
  if (versionNo) versionNo->text = "VERSION " + version;
}
