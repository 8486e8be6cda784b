/*
 * Puts the friends, leaderboard, store and wheel calls of LudoSocial behind HTTP endpoints. A
 * handler reads its form, answers 400 if that fails, and gives the result of the call to Reply,
 * which builds either the body or a refusal. The ticket is judged by LudoSocial, after the form,
 * so a bad form is reported before an unknown ticket. A second function adds control endpoints
 * that need no ticket, for befriending two players and fixing the wheel's draws. Handlers refer to
 * the service objects without owning them, so those must outlive the router.
 */
#include "backend/ludo_social_endpoints.hpp"

#include <string>

#include "backend/form.hpp"
#include "backend/ludo_data_endpoints.hpp"
#include "backend/reply.hpp"

namespace backend {

namespace {

using ludo::LudoSocial;

// The status hangs on the error text: only the exact kNotSignedIn gives 401, so a call must fail
// with that constant for the client to see a missing sign-in.
template <typename T>
Response Refusal(const ludo::Answer<T>& answer) {
  return JsonReply(answer.error == ludo::kNotSignedIn ? 401 : 400, {{"error", answer.error}});
}

Response BadForm(const FormReader& form) { return JsonReply(400, {{"error", form.error()}}); }

nlohmann::json Board(const std::vector<ludo::BoardEntry>& entries) {
  // Made an array from the start, so that an empty board is sent as [] and not as null.
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& e : entries) {
    rows.push_back({{"PlayFabId", e.playerId}, {"DisplayName", e.displayName}, {"StatValue", e.coins}, {"Position", e.position}});
  }
  return {{"Leaderboard", rows}};
}

// The body function runs only when there is a value. Callers spell out T because it cannot be
// deduced from a lambda passed as std::function.
template <typename T>
Response Reply(const ludo::Answer<T>& answer, const std::function<nlohmann::json(const T&)>& body) {
  return answer.value ? JsonReply(200, body(*answer.value)) : Refusal(answer);
}

Response Friends(LudoSocial& social, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  if (!form.ok()) return BadForm(form);
  return Reply<std::vector<ludo::Friend>>(social.Friends(ticket), [](const auto& friends) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& f : friends) rows.push_back({{"FriendPlayFabId", f.playerId}, {"TitleDisplayName", f.displayName}});
    return nlohmann::json{{"Friends", rows}};
  });
}

// Adding and removing take the same arguments, so the member function comes in as a pointer.
// Success is an empty object; the bool itself is not sent.
template <typename Call>
Response WithFriend(LudoSocial& social, const Request& request, Call call) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  const std::string friendId = form.Text("friend");
  if (!form.ok()) return BadForm(form);
  return Reply<bool>((social.*call)(ticket, friendId), [](bool) { return nlohmann::json::object(); });
}

Response Leaderboard(LudoSocial& social, const Request& request, bool around) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  // Around a player no "start" is read, so leaving it out does not spoil the form.
  const std::int64_t start = around ? 0 : form.Integer("start");
  const std::int64_t count = form.Integer("count");
  if (!form.ok()) return BadForm(form);
  // Must come before the casts to std::size_t, where -1 would turn into a huge number. Large
  // counts pass, as LudoSocial cuts them to its own limit.
  if (start < 0 || count < 1) return JsonReply(400, {{"error", "start from 0, count from 1"}});
  const auto answer = around ? social.AroundPlayer(ticket, static_cast<std::size_t>(count))
                             : social.Top(ticket, static_cast<std::size_t>(start), static_cast<std::size_t>(count));
  return Reply<std::vector<ludo::BoardEntry>>(answer, Board);
}

Response Purchase(LudoSocial& social, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  const std::string kind = form.Text("kind");
  const std::int64_t index = form.Integer("index");
  if (!form.ok()) return BadForm(form);
  if (kind != "chat" && kind != "emoji") return JsonReply(400, {{"error", "kind is chat or emoji"}});
  // Brought into range before narrowing: 4294967296 cut to 32 bits could become 0 and buy the
  // first pack. Buy answers -1 with "No such item".
  const int item = index < 0 || index > 99 ? -1 : static_cast<int>(index);
  return Reply<ludo::Purchase>(social.Buy(ticket, kind == "chat" ? ludo::PackKind::Chat : ludo::PackKind::Emoji, item),
                               [](const auto& bought) { return nlohmann::json{{"Coins", bought.coins}, {"Owned", bought.owned}}; });
}

Response Wheel(LudoSocial& social, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  const std::int64_t paid = form.Integer("paid");
  if (!form.ok()) return BadForm(form);
  // Any number but 0 asks for a paid turn, negative ones included.
  return Reply<ludo::Spin>(social.SpinWheel(ticket, paid != 0), [](const auto& spin) {
    return nlohmann::json{{"Sector", spin.sector}, {"Reward", spin.reward}, {"Coins", spin.coins}, {"SecondsToFree", spin.secondsToFree}};
  });
}

Response WheelStatus(LudoSocial& social, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  if (!form.ok()) return BadForm(form);
  return Reply<std::int64_t>(social.SecondsToFreeSpin(ticket), [](std::int64_t left) { return nlohmann::json{{"SecondsToFree", left}}; });
}

// Only the service writes the coins statistic; a client's number is refused whoever sends it.
Response UpdateStatistics(ludo::LudoPlayerData& players, const Request& request) {
  const std::string ticket = FindField(request.fields, "ticket").value_or("");
  // An unknown ticket gets 401 and a known one 400; no path here leads to success or writes
  // anything.
  if (!players.PlayerOf(ticket)) return JsonReply(401, {{"error", std::string(ludo::kNotSignedIn)}});
  return JsonReply(400, {{"error", "Statistics are kept by the service"}});
}

std::string PathOf(std::string_view name) { return std::string(kLudoDataPrefix) + std::string(name); }

}  // namespace

void AddLudoSocialEndpoints(Router& router, LudoSocial& social, ludo::LudoPlayerData& players) {
  // This helper captures by reference but is used only within the function. The handlers it
  // registers live on in the router, so they capture social and players directly, never the
  // helper.
  auto add = [&](std::string_view name, Methods methods, std::function<Response(const Request&)> handler) {
    router.Add(PathOf(name), methods, std::move(handler));
  };
  add("friends", Methods::Read, [&social](const Request& r) { return Friends(social, r); });
  add("add_friend", Methods::Post, [&social](const Request& r) { return WithFriend(social, r, &LudoSocial::AddFriend); });
  add("remove_friend", Methods::Post, [&social](const Request& r) { return WithFriend(social, r, &LudoSocial::RemoveFriend); });
  add("leaderboard", Methods::Read, [&social](const Request& r) { return Leaderboard(social, r, false); });
  add("leaderboard_around", Methods::Read, [&social](const Request& r) { return Leaderboard(social, r, true); });
  add("update_statistics", Methods::Post, [&players](const Request& r) { return UpdateStatistics(players, r); });
  add("purchase", Methods::Post, [&social](const Request& r) { return Purchase(social, r); });
  add("wheel", Methods::Post, [&social](const Request& r) { return Wheel(social, r); });
  add("wheel_status", Methods::Read, [&social](const Request& r) { return WheelStatus(social, r); });
}

// fixDraws is copied into its handler and stays usable after this function returns.
void AddLudoSocialControlEndpoints(Router& router, LudoSocial& social, std::function<void(std::vector<std::int64_t>)> fixDraws) {
  router.Add("/_control/ludo/friends", Methods::Post, [&social](const Request& request) {
    FormReader form(request.fields);
    const std::string a = form.Text("a");
    const std::string b = form.Text("b");
    if (!form.ok()) return BadForm(form);
    // Fails for the same id twice or an id without an account; a pair who are friends already is
    // fine.
    if (!social.Befriend(a, b)) return JsonReply(400, {{"ok", false}, {"error", "two different players"}});
    return JsonReply(200, {{"ok", true}});
  });
  router.Add("/_control/ludo/wheel", Methods::Post, [fixDraws](const Request& request) {
    std::vector<std::int64_t> draws;
    const std::string values = FindField(request.fields, "values").value_or("");
    std::string_view text = values;
    std::int64_t total = 0;
    // The sum of the weights is the range SpinWheel asks draw_ for, so a fixed draw is held to the
    // same limits.
    for (const auto& sector : ludo::kWheelSectors) total += sector.weight;
    // Takes one item per pass: "3,7" gives 3, then 7. A comma at the end adds nothing, but an
    // empty item in the middle is refused. With no values at all the loop is skipped and fixDraws
    // gets an empty list.
    while (!text.empty()) {
      const auto comma = text.find(',');
      const std::string item(text.substr(0, comma));
      std::int64_t value = 0;
      try {
        std::size_t used = 0;
        value = std::stoll(item, &used);
        // stoll stops at the first character it cannot use: "5x" uses one of two characters and is
        // set to 0. An item that makes it throw leaves value at 0 as well, and the range check
        // below refuses both.
        if (used != item.size()) value = 0;
      } catch (const std::exception&) {
      }
      // One bad draw refuses the whole list before fixDraws is called, so the draws in force stay
      // as they were.
      if (value < 1 || value > total) return JsonReply(400, {{"ok", false}, {"error", "draws are 1 to " + std::to_string(total)}});
      draws.push_back(value);
      // Without a comma the item was the whole rest, and the empty view ends the loop.
      text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    fixDraws(std::move(draws));
    return JsonReply(200, {{"ok", true}});
  });
}

}  // namespace backend
