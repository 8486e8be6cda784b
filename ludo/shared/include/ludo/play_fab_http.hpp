#pragma once
// The player-data client's own persistent object ("PlayFabHttp"): it holds the one signed-in
// client of the visit and writes the local player's record. A write lost to the network or to a
// fault of the service is sent again after 1, 2, 4 ... 30 s; one the service refused is not (it
// would be refused again); keys that a later write has set are not sent again with an old value.
#include <map>
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "ludo/my_player_data.hpp"
#include "platform/player_data.hpp"

namespace ludomultiplayer {

// The object's name, which the scene launcher looks for when the child leaves Ludo.
inline constexpr const char* kPlayerDataRequestObject = "PlayFabHttp";
inline constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 30;

// The pause before attempt `attempt` (1 for the first retry): 1, 2, 4 ... capped at 30 s.
double RetryDelay(int attempt);

class PlayFabHttp : public engine::Script<PlayFabHttp> {
 public:
  // The live object, made (and kept across scenes) on first use.
  static PlayFabHttp& Instance();
  platform::PlayerData& client() { return *client_; }

  // One write of `changes`, counted in GameManager until answered.
  void Write(const PlayerRecord& changes);

  static void Describe(engine::ClassBuilder<PlayFabHttp>& c) { c.Name("PlayFabHttp"); }

 private:
  void Send(PlayerRecord changes, std::map<std::string, int> generations, int attempt);
  engine::Routine RetryLater(PlayerRecord changes, std::map<std::string, int> generations, int attempt);

  std::unique_ptr<platform::PlayerData> client_;
  std::map<std::string, int> latest_;  // per key: the number of the last write that set it
  int writes_ = 0;
};

// The transport every Ludo client of this run uses (the app's backend host).
std::shared_ptr<platform::ServiceTransport> LudoTransport();

}  // namespace ludomultiplayer
