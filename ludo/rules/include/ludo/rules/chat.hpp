#pragma once
// What may be said at the Ludo table: the free phrases, the six phrase packs and the emoji in
// rows of twelve, and which of them a player's record owns. The devices build their chat window
// from this one vocabulary and the room service relays only what it allows.
#include <array>
#include <optional>
#include <string_view>

namespace ludomultiplayer::rules {

inline constexpr std::array<std::string_view, 18> kFreePhrases = {
    "Please don't kill", "Play Fast", "I will eat you", "You are good", "Well played", "Today is your day",
    "Hehehe", "Unlucky", "Thanks", "Yeah", "Remove Blockade", "Good Game",
    "Oops", "Today is my day", "All the best", "Hi", "Hello", "Nice move"};
// Pack j is store index j of the record's "Chats".
inline constexpr std::array<std::array<std::string_view, 6>, 6> kPackPhrases = {{
    {"Never give up", "You can do it", "I know you have it in you!", "You play like a pro!", "You can win now!", "You're great!"},
    {":)", ":(", ":o", ";D", ":P", ":|"},
    {"Keep it going", "Go opponents!", "Fabulastic", "You're awesome", "Best shot ever", "That was amazing"},
    {"OMG", "LOL", "ROFL", "O'RLY?!", "CYA", "YOLO"},
    {"Hahaha!!!", "Ho ho ho!!!", "Mwhahahaa", "Jejeje", "Booooo!", "Muuuuuuuhhh!"},
    {"Yes", "No", "I don't know", "Maybe", "Definitely", "Of course"}}};

// Image p x kEmojiPerPack + k is image k of row p; row 0 is free, row p is store index p - 1 of
// the record's "Emoji".
inline constexpr int kEmojiPerPack = 12;
inline constexpr int kEmojiPacks = 6;
inline constexpr int kEmojiCount = kEmojiPerPack * kEmojiPacks;

// What a phrase or an emoji needs: nothing (free), or the store index of its pack.
inline constexpr int kFree = -1;

// Whether a record's "Chats" or "Emoji" text lists store index `index` (as 'n').
bool OwnsPack(std::string_view owned, int index);
// The pack of `phrase` (kFree for a free one); none for a phrase of no list.
std::optional<int> PackOfPhrase(std::string_view phrase);
// The pack of emoji image `image` (kFree for the first row); none beyond the images.
std::optional<int> PackOfEmoji(long long image);
// The image a device shows for an emoji number: the number within 0 ... the last image.
int ClampEmoji(long long image);

// Whether a player whose record lists `owned` ("Chats" or "Emoji") may send it.
bool MaySay(std::string_view phrase, std::string_view owned);
bool MaySendEmoji(long long image, std::string_view owned);

}  // namespace ludomultiplayer::rules
