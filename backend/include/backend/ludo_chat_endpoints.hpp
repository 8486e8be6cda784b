#pragma once
// The Ludo chat service over the backend's router, answering as the room service does:
//   POST /ludo/chat/connect     player, token, version     {"ticket"}
//   POST /ludo/chat/subscribe   ticket, channel
//   POST /ludo/chat/status      ticket, status (0 to 9)
//   POST /ludo/chat/friends     ticket, ids (comma-separated backend ids, may be empty)
//   POST /ludo/chat/private    ticket, to, text            {"delivered"}
//   GET  /ludo/chat/poll        ticket, after              {"deliveries": [...]}
//   POST /ludo/chat/disconnect  ticket
#include <string_view>

#include "backend/ludo_chat.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kLudoChatPrefix = "/ludo/chat/";

void AddLudoChatEndpoints(Router& router, ludo::LudoChat& chat);

}  // namespace backend
