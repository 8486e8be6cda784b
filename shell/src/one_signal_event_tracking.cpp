/*
 * Keeps the first instance as the shared one; later copies remove themselves.
 */
#include "shell/one_signal_event_tracking.hpp"

#include "engine/core/run.hpp"

void OneSignalEventTracking::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
}
