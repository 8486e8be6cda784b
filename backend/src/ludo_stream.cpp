/*
 * Hands a member the deliveries it has not yet acknowledged, and turns away connections with the
 * wrong version or token.
 */
#include "backend/ludo_stream.hpp"

#include "backend/ludo_protocol.hpp"

namespace backend::ludo {

// Passing `after` acknowledges everything up to that number and drops it for good; later entries
// are returned again on each call until acknowledged. The loop relies on numbers rising from the
// front.
nlohmann::json MemberStream::ReadAfter(std::int64_t after) {
  while (!entries_.empty() && entries_.front().number <= after) entries_.pop_front();
  nlohmann::json deliveries = nlohmann::json::array();
  for (const Delivery& delivery : entries_) {
    nlohmann::json entry = delivery.body;
    entry["number"] = delivery.number;
    deliveries.push_back(std::move(entry));
  }
  return deliveries;
}

std::optional<std::string> ConnectRefusal(const std::string& playerId, const std::string& token,
                                          const std::string& version, const std::string& packageId,
                                          const TokenCheck& tokens) {
  if (version != std::string(kVersionPrefix) + packageId) return "wrong application version";
  // Without a token check everyone is refused.
  if (playerId.empty() || !tokens || !tokens(playerId, token)) return "wrong token";
  return std::nullopt;
}

}  // namespace backend::ludo
