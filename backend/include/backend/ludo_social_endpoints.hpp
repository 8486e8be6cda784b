#pragma once
// Friends, the coins leaderboard, the store and the fortune wheel over the backend's router, on
// the player-data service's paths and with its answers (401 without a session, 400 {"error"}):
//   GET  /ludo/data/friends            ticket                     {"Friends": [{"FriendPlayFabId","TitleDisplayName"}]}
//   POST /ludo/data/add_friend         ticket, friend
//   POST /ludo/data/remove_friend      ticket, friend
//   GET  /ludo/data/leaderboard        ticket, start, count       {"Leaderboard": [{"PlayFabId","DisplayName","StatValue","Position"}]}
//   GET  /ludo/data/leaderboard_around ticket, count              (as above)
//   POST /ludo/data/update_statistics  ticket, ...                always refused: the service keeps the statistic
//   POST /ludo/data/purchase           ticket, kind (chat|emoji), index   {"Coins","Owned"}
//   POST /ludo/data/wheel              ticket, paid (0 or 1)      {"Sector","Reward","Coins","SecondsToFree"}
//   GET  /ludo/data/wheel_status       ticket                     {"SecondsToFree"}
#include <cstdint>
#include <functional>
#include <vector>

#include "backend/ludo_social.hpp"
#include "backend/router.hpp"

namespace backend {

void AddLudoSocialEndpoints(Router& router, ludo::LudoSocial& social, ludo::LudoPlayerData& players);

// Controls: POST /_control/ludo/friends a, b (each the other's friend); POST /_control/ludo/wheel
// values (the wheel's next draws, 1 to the weights' sum, separated by commas; empty: drawn again).
void AddLudoSocialControlEndpoints(Router& router, ludo::LudoSocial& social, std::function<void(std::vector<std::int64_t>)> fixDraws);

}  // namespace backend
