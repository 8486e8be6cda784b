/*
 * Puts LudoChat behind HTTP paths under kLudoChatPrefix. A handler reads its form fields, answers
 * a bad form before the chat is touched, and otherwise turns the Outcome of one chat call into the
 * reply. The handlers keep a reference to `chat`, which must outlive the router.
 */
#include "backend/ludo_chat_endpoints.hpp"

#include <string>
#include <vector>

#include "ludo_outcome_reply.hpp"

namespace backend {

namespace {

using ludo::LudoChat;
using ludo_reply::WithText;

// Empty items are skipped, so "a,,b," gives a and b. Nothing else is checked or trimmed.
std::vector<std::string> Ids(std::string_view text) {
  std::vector<std::string> ids;
  while (!text.empty()) {
    const auto comma = text.find(',');
    if (comma != 0) ids.emplace_back(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return ids;
}

std::string PathOf(std::string_view name) { return std::string(kLudoChatPrefix) + std::string(name); }

}  // namespace

void AddLudoChatEndpoints(Router& router, LudoChat& chat) {
  router.Add(PathOf("connect"), Methods::Post, ludo_reply::ConnectEndpoint(chat));
  router.Add(PathOf("subscribe"), Methods::Post, WithText(chat, "channel", [](LudoChat& c, const std::string& t, const std::string& channel) {
    return c.Subscribe(t, channel);
  }));
  router.Add(PathOf("status"), Methods::Post, [&chat](const Request& request) {
    FormReader form(request.fields);
    const std::string ticket = form.Text("ticket");
    const std::int64_t status = form.Integer("status");
    if (!form.ok()) return ludo_reply::BadForm(form);
    // The range is checked on the 64-bit value, before the cast: 4294967297 would otherwise shrink
    // to 1 and pass for a real status. SetStatus gets -1 in its place.
    return ludo_reply::Answer(chat.SetStatus(ticket, status < 0 || status > ludo::kMaxStatus ? -1 : static_cast<int>(status)));
  });
  router.Add(PathOf("friends"), Methods::Post, [&chat](const Request& request) {
    FormReader form(request.fields);
    const std::string ticket = form.Text("ticket");
    // Bounds the length of the text only; the number of ids is checked by Follow.
    const std::string ids = form.LongText("ids", ludo::kMaxFriends * 17);
    if (!form.ok()) return ludo_reply::BadForm(form);
    return ludo_reply::Answer(chat.Follow(ticket, Ids(ids)));
  });
  router.Add(PathOf("private"), Methods::Post, [&chat](const Request& request) {
    FormReader form(request.fields);
    const std::string ticket = form.Text("ticket");
    const std::string to = form.Text("to");
    const std::string text = form.LongText("text", ludo::kMaxPrivateMessage);
    if (!form.ok()) return ludo_reply::BadForm(form);
    return ludo_reply::Answer(chat.SendPrivate(ticket, to, text));
  });
  router.Add(PathOf("poll"), Methods::Read, ludo_reply::PollEndpoint(chat));
  // Leaving takes nothing but the ticket, so the text argument is ignored.
  router.Add(PathOf("disconnect"), Methods::Post, WithText(chat, "", [](LudoChat& c, const std::string& t, const std::string&) {
    return c.Disconnect(t);
  }));
}

}  // namespace backend
