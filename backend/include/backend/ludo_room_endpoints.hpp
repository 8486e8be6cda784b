#pragma once
// The Ludo room service over the backend's router. Every call but connect carries the member's
// "ticket"; an unknown or dropped ticket answers 401, a malformed form 400, and any other refusal
// 200 {"accepted": false, "reason": ...}; an accepted call answers {"accepted": true, ...}.
//   POST /ludo/rooms/connect      player, token, version            {"ticket"}
//   GET  /ludo/rooms/lobby        ticket                            {"rooms": [{"name","m",...}]}
//   POST /ludo/rooms/join_random  ticket, m
//   POST /ludo/rooms/create       ticket, m, max   | ticket, pc, rt  (a private room: {"room"})
//   POST /ludo/rooms/join         ticket, name
//   GET  /ludo/rooms/find         ticket, code                      {"rooms": [] or [{"name","pc","rt"}]}
//   POST /ludo/rooms/close, /leave, /disconnect   ticket
//   POST /ludo/rooms/raise        ticket, code, and int=N or text=T (neither: no payload)
//   GET  /ludo/rooms/poll         ticket, after                     {"deliveries": [...]}
//   POST /ludo/rooms/roll         ticket                            {"value"}: the seat's throw
//   POST /ludo/rooms/timeout      ticket, seconds
#include <string_view>

#include "backend/ludo_rooms.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kLudoRoomsPrefix = "/ludo/rooms/";

void AddLudoRoomEndpoints(Router& router, ludo::LudoRooms& rooms);

}  // namespace backend
