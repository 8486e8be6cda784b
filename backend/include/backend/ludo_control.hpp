#pragma once
// The controls of the Ludo services, behind the backend's control access as every control:
//   POST /_control/ludo/seed   n=N             the generator of bot scripts and first seats
//   POST /_control/ludo/dice   values=6,1,...  bot dice of the rooms made from now on (empty: drawn)
//   POST /_control/ludo/first  seat=S          the first seat of those rooms (-1: drawn)
//   POST /_control/ludo/coins  player=ID&coins=N
//   POST /_control/ludo/trick  on=0|1          whether "Trick:GiveGold" grants coins
//   GET  /_control/ludo/show                   {"members", "rooms", "deliveries"}
#include "backend/ludo_player_data.hpp"
#include "backend/ludo_rooms.hpp"
#include "backend/router.hpp"

namespace backend {

void AddLudoControlEndpoints(Router& router, ludo::LudoRooms& rooms, ludo::LudoPlayerData& players);

}  // namespace backend
