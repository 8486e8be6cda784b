#pragma once
// What the room and chat services tell a member, kept in order until the member has read it:
// each entry is numbered 1, 2, 3 ... and a poll after N forgets everything up to N, so a lost
// answer is asked for again and nothing read twice is kept.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace backend::ludo {

struct Delivery {
  std::int64_t number = 0;
  nlohmann::json body;
};

class MemberStream {
 public:
  void Deliver(nlohmann::json body) { entries_.push_back(Delivery{.number = next_++, .body = std::move(body)}); }
  // Forgets what is numbered up to `after`; the rest, each with its "number".
  nlohmann::json ReadAfter(std::int64_t after);
  std::size_t size() const { return entries_.size(); }

 private:
  std::deque<Delivery> entries_;
  std::int64_t next_ = 1;
};

// Whether `token` is the multiplayer token the player-data service gave `playerId`.
using TokenCheck = std::function<bool(const std::string& playerId, const std::string& token)>;

// Why a client may not connect to a service of the app of `packageId`; none when it may: its
// version must be "1.0_" and that package id, its token the player's own.
std::optional<std::string> ConnectRefusal(const std::string& playerId, const std::string& token,
                                          const std::string& version, const std::string& packageId,
                                          const TokenCheck& tokens);

}  // namespace backend::ludo
