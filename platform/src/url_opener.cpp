/*
 * Records the address as an open-url service event and opens nothing itself.
 */
#include "platform/url_opener.hpp"

#include "service_record.hpp"

namespace platform {

void UrlOpener::Open(const std::string& address) {
  detail::RecordServiceEvent({"device", "event", "open-url", {{"url", address}}});
}

}  // namespace platform
