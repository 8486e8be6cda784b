#pragma once
// The room event codes of the Ludo game, the one list the devices and the room service both read,
// so a code never means one thing on a device and another in the service.
#include <cstdint>

namespace ludomultiplayer::rules {

namespace event {
inline constexpr int DiceThrown = 50;      // "value;seat", raised by the service only
inline constexpr int PawnMoved = 51;       // "pawn;seat;die"
inline constexpr int PawnSentHome = 52;    // "seat;pawn", raised by nobody
inline constexpr int BeginPrivateGame = 171;
inline constexpr int NextPlayerTurn = 172;  // integer: the seat ending its turn
inline constexpr int StartWithBots = 173;
inline constexpr int StartGame = 174;
inline constexpr int SendChatMessage = 175;
inline constexpr int SendChatEmojiMessage = 176;
inline constexpr int AddFriend = 177;
inline constexpr int FinishedGame = 178;   // the finishing player's id
inline constexpr int ReadyToPlay = 179;
inline constexpr int AddFriendMenu = 192;
inline constexpr int OwnerTableStarted = 198;
}  // namespace event

// What the service answers a sender whose event it would not relay (the kind of its delivery).
inline constexpr const char* kRefusedKind = "refused";

}  // namespace ludomultiplayer::rules
