#pragma once
// How the Ludo room and chat services answer over the router: an unknown or dropped ticket 401,
// a malformed form 400, a refused connect 403, any other refusal 200 {"accepted": false,
// "reason"}, and an accepted call 200 {"accepted": true, ...}.
#include <string>
#include <string_view>

#include "backend/form.hpp"
#include "backend/ludo_rooms.hpp"
#include "backend/reply.hpp"
#include "backend/router.hpp"

namespace backend::ludo_reply {

inline Response Answer(const ludo::Outcome& outcome) {
  if (!outcome.accepted && outcome.reason == "not connected") return JsonReply(401, {{"accepted", false}, {"reason", outcome.reason}});
  nlohmann::json body = outcome.detail;
  body["accepted"] = outcome.accepted;
  if (!outcome.accepted) body["reason"] = outcome.reason;
  return JsonReply(200, body);
}

inline Response BadForm(const FormReader& form) { return JsonReply(400, {{"accepted", false}, {"reason", form.error()}}); }

// POST connect: player, token, version -> {"ticket"}.
template <typename Service>
Handler ConnectEndpoint(Service& service) {
  return [&service](const Request& request) {
    FormReader form(request.fields);
    const std::string player = form.Text("player");
    const std::string token = form.Text("token");
    const std::string version = form.Text("version");
    if (!form.ok()) return BadForm(form);
    const ludo::Outcome outcome = service.Connect(player, token, version);
    if (!outcome.accepted) return JsonReply(403, {{"accepted", false}, {"reason", outcome.reason}});
    return Answer(outcome);
  };
}

// An endpoint that takes the ticket and one text field (none when `field` is empty).
template <typename Service, typename Call>
Handler WithText(Service& service, std::string_view field, Call call) {
  return [&service, field = std::string(field), call](const Request& request) {
    FormReader form(request.fields);
    const std::string ticket = form.Text("ticket");
    const std::string value = field.empty() ? std::string() : form.Text(field);
    if (!form.ok()) return BadForm(form);
    return Answer(call(service, ticket, value));
  };
}

// GET poll: ticket, after -> {"deliveries"}.
template <typename Service>
Handler PollEndpoint(Service& service) {
  return [&service](const Request& request) {
    FormReader form(request.fields);
    const std::string ticket = form.Text("ticket");
    const std::int64_t after = form.Integer("after");
    if (!form.ok()) return BadForm(form);
    return Answer(service.Poll(ticket, after));
  };
}

}  // namespace backend::ludo_reply
