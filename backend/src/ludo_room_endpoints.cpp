#include "backend/ludo_room_endpoints.hpp"

#include <charconv>
#include <string>

#include "backend/form.hpp"
#include "backend/reply.hpp"

namespace backend {

namespace {

using ludo::LudoRooms;
using ludo::Outcome;

Response Answer(const Outcome& outcome) {
  if (!outcome.accepted && outcome.reason == "not connected") return JsonReply(401, {{"accepted", false}, {"reason", outcome.reason}});
  nlohmann::json body = outcome.detail;
  body["accepted"] = outcome.accepted;
  if (!outcome.accepted) body["reason"] = outcome.reason;
  return JsonReply(200, body);
}

Response BadForm(const FormReader& form) { return JsonReply(400, {{"accepted", false}, {"reason", form.error()}}); }

int SmallInteger(FormReader& form, std::string_view name) {
  const std::int64_t value = form.Integer(name);
  return value < -1'000'000 || value > 1'000'000 ? -1 : static_cast<int>(value);
}

Response Connect(LudoRooms& rooms, const Request& request) {
  FormReader form(request.fields);
  const std::string player = form.Text("player");
  const std::string token = form.Text("token");
  const std::string version = form.Text("version");
  if (!form.ok()) return BadForm(form);
  const Outcome outcome = rooms.Connect(player, token, version);
  if (!outcome.accepted) return JsonReply(403, {{"accepted", false}, {"reason", outcome.reason}});
  return Answer(outcome);
}

Response Create(LudoRooms& rooms, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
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
  if (error != std::errc() || end != text.data() + text.size()) return JsonReply(400, {{"accepted", false}, {"reason", "seconds is not a number"}});
  return Answer(rooms.SetBackgroundTimeout(ticket, seconds));
}

// An endpoint that takes the ticket and one text field.
template <typename Call>
Handler WithText(LudoRooms& rooms, std::string_view field, Call call) {
  return [&rooms, field = std::string(field), call](const Request& request) {
    FormReader form(request.fields);
    const std::string ticket = form.Text("ticket");
    const std::string value = field.empty() ? std::string() : form.Text(field);
    if (!form.ok()) return BadForm(form);
    return Answer(call(rooms, ticket, value));
  };
}

std::string PathOf(std::string_view name) { return std::string(kLudoRoomsPrefix) + std::string(name); }

}  // namespace

void AddLudoRoomEndpoints(Router& router, LudoRooms& rooms) {
  router.Add(PathOf("connect"), Methods::Post, [&rooms](const Request& request) { return Connect(rooms, request); });
  router.Add(PathOf("create"), Methods::Post, [&rooms](const Request& request) { return Create(rooms, request); });
  router.Add(PathOf("raise"), Methods::Post, [&rooms](const Request& request) { return Raise(rooms, request); });
  router.Add(PathOf("timeout"), Methods::Post, [&rooms](const Request& request) { return Timeout(rooms, request); });
  router.Add(PathOf("lobby"), Methods::Read, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Lobby(t); }));
  router.Add(PathOf("join_random"), Methods::Post, WithText(rooms, "m", [](LudoRooms& r, const std::string& t, const std::string& m) { return r.JoinRandom(t, m); }));
  router.Add(PathOf("join"), Methods::Post, WithText(rooms, "name", [](LudoRooms& r, const std::string& t, const std::string& n) { return r.JoinByName(t, n); }));
  router.Add(PathOf("find"), Methods::Read, WithText(rooms, "code", [](LudoRooms& r, const std::string& t, const std::string& c) { return r.FindPrivate(t, c); }));
  router.Add(PathOf("close"), Methods::Post, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Close(t); }));
  router.Add(PathOf("leave"), Methods::Post, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Leave(t); }));
  router.Add(PathOf("disconnect"), Methods::Post, WithText(rooms, "", [](LudoRooms& r, const std::string& t, const std::string&) { return r.Disconnect(t); }));
  router.Add(PathOf("poll"), Methods::Read, [&rooms](const Request& request) {
    FormReader form(request.fields);
    const std::string ticket = form.Text("ticket");
    const std::int64_t after = form.Integer("after");
    if (!form.ok()) return BadForm(form);
    return Answer(rooms.Poll(ticket, after));
  });
}

}  // namespace backend
