#pragma once
// The one record of what the app sent the device's service stand-ins (services.hpp); every
// stand-in that the player's `expect event` sees writes to it.
#include "platform/services.hpp"

namespace platform::detail {

void RecordServiceEvent(ServiceEvent event);

}  // namespace platform::detail
