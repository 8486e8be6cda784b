#pragma once
// The Ludo player-data service over the backend's router. Calls after sign-in carry the
// session's "ticket"; an unknown ticket answers 401, a refused call 400 {"error": ...}, and a
// call that went through 200 with its values.
//   POST /ludo/data/sign_in_custom   title, custom_id, create (0 or 1)  {"PlayFabId","SessionTicket","NewlyCreated"}
//   POST /ludo/data/register         title, email, password             (as above)
//   POST /ludo/data/sign_in_email    title, email, password             (as above)
//   POST /ludo/data/recover          title, email                       {}
//   POST /ludo/data/display_name     ticket, name                       {"DisplayName"}
//   GET  /ludo/data/user_data        ticket[, player]                   {"Data": {key: value}}
//   POST /ludo/data/update_user_data ticket, data (a JSON object of texts)
//   POST /ludo/data/multiplayer_token ticket, app                       {"Token"}
#include <string_view>

#include "backend/ludo_player_data.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kLudoDataPrefix = "/ludo/data/";

void AddLudoDataEndpoints(Router& router, ludo::LudoPlayerData& players);

}  // namespace backend
