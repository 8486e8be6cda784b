/*
 * Turns form posts to the room service into calls on one LudoRooms object and its outcomes into
 * replies. A handler reads its fields through a FormReader, stops with BadForm when one of them
 * failed, and passes the rest on; the rules of the game are left to LudoRooms. Endpoints that need
 * a ticket and at most one more text go through WithText, the others have a handler of their own.
 * The lambdas hold a reference to the rooms, which must outlive the router.
 */
#include "backend/ludo_room_endpoints.hpp"

#include <charconv>
#include <string>

#include "backend/form.hpp"
#include "backend/reply.hpp"
#include "ludo_outcome_reply.hpp"

namespace backend {

namespace {

using ludo::LudoRooms;
using ludo::Outcome;
using ludo_reply::Answer;
using ludo_reply::BadForm;
using ludo_reply::WithText;

// Narrows without wrapping: a value beyond a million either way becomes -1, so 3000000000 gives
// -1. CreateRandom refuses that as a seat count and CreatePrivate as a mode.
int SmallInteger(FormReader& form, std::string_view name) {
  const std::int64_t value = form.Integer(name);
  return value < -1'000'000 || value > 1'000'000 ? -1 : static_cast<int>(value);
}

Response Create(LudoRooms& rooms, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  // The presence of "m" alone picks the kind of room. The other kind's fields are then not read,
  // so they cannot make the form fail.
  const std::optional<std::string> match = form.OptionalText("m");
  if (match) {
    const int seats = SmallInteger(form, "max");
    if (!form.ok()) return BadForm(form);
    return Answer(rooms.CreateRandom(ticket, *match, seats));
  }
  const std::int64_t stake = form.Integer("pc");
  const int mode = SmallInteger(form, "rt");
  if (!form.ok()) return BadForm(form);
  return Answer(rooms.CreatePrivate(ticket, stake, mode));
}

Response Raise(LudoRooms& rooms, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  const int code = SmallInteger(form, "code");
  ludo::EventPayload payload;
  // "int" wins when both fields are sent; with neither, the payload keeps its default kind.
  if (FindField(request.fields, "int")) {
    payload.kind = ludo::Payload::Integer;
    payload.integer = form.Integer("int");
  } else if (auto text = form.OptionalText("text")) {
    payload.kind = ludo::Payload::Text;
    payload.text = *text;
  }
  if (!form.ok()) return BadForm(form);
  return Answer(rooms.Raise(ticket, code, payload));
}

Response Timeout(LudoRooms& rooms, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  const std::string text = form.Text("seconds");
  if (!form.ok()) return BadForm(form);
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12abc"
  // parses as 12 and is refused here. "nan" does parse, and is left to the range check of
  // SetBackgroundTimeout.
  if (error != std::errc() || end != text.data() + text.size()) return JsonReply(400, {{"accepted", false}, {"reason", "seconds is not a number"}});
  return Answer(rooms.SetBackgroundTimeout(ticket, seconds));
}

std::string PathOf(std::string_view name) { return std::string(kLudoRoomsPrefix) + std::string(name); }

}  // namespace

void AddLudoRoomEndpoints(Router& router, LudoRooms& rooms) {
  router.Add(PathOf("connect"), Methods::Post, ludo_reply::ConnectEndpoint(rooms));
  router.Add(PathOf("create"), Methods::Post, [&rooms](const Request& request) { return Create(rooms, request); });
  router.Add(PathOf("raise"), Methods::Post, [&rooms](const Request& request) { return Raise(rooms, request); });
  router.Add(PathOf("timeout"), Methods::Post, [&rooms](const Request& request) { return Timeout(rooms, request); });
  // Lobby and find are registered as reads, yet both refresh the caller's last-heard time, and
  // find may count a wrong code.
  router.Add(PathOf("lobby"), Methods::Read, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Lobby(t); }));
  router.Add(PathOf("join_random"), Methods::Post, WithText(rooms, "m", [](LudoRooms& r, const std::string& t, const std::string& m) { return r.JoinRandom(t, m); }));
  router.Add(PathOf("join"), Methods::Post, WithText(rooms, "name", [](LudoRooms& r, const std::string& t, const std::string& n) { return r.JoinByName(t, n); }));
  router.Add(PathOf("find"), Methods::Read, WithText(rooms, "code", [](LudoRooms& r, const std::string& t, const std::string& c) { return r.FindPrivate(t, c); }));
  router.Add(PathOf("close"), Methods::Post, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Close(t); }));
  router.Add(PathOf("leave"), Methods::Post, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Leave(t); }));
  router.Add(PathOf("disconnect"), Methods::Post, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Disconnect(t); }));
  router.Add(PathOf("poll"), Methods::Read, ludo_reply::PollEndpoint(rooms));
  router.Add(PathOf("roll"), Methods::Post, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Roll(t); }));
}

}  // namespace backend
