// The player's Ludo peers: players in the other seats of the app's rooms, each an in-process
// client of the same services as the app (its own account, token and room connection), and the
// checks and controls of the Ludo services.
#include <charconv>
#include <deque>
#include <memory>
#include <optional>

#include "backend/ludo_protocol.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/rules/game.hpp"
#include "ludo/rules/protocol.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/static_strings.hpp"
#include "platform/chat.hpp"
#include "platform/multiplayer.hpp"
#include "platform/player_data.hpp"
#include "player.hpp"
#include "settings/app_settings.hpp"

namespace player {

namespace {

// Plays the other seats of the app's rooms and checks what they hear. Each LudoPeer has its own
// account, room connection and optional chat, plus a PeerTable that mirrors its game. The
// listeners set up by `signin` queue what arrives as Heard entries and replay it on the table;
// ExpectPeer later consumes that queue. PeerPlays acts on the table by script and TickPeers by
// itself, through the same three table methods. Peers must sign in before other commands and are
// dropped when the run changes. For a refused event, `payload` holds the reason.
struct Heard {
  bool refused = false;
  int code = 0;
  std::string payload;
  std::string sender;  // the service's
};

// A table phrase or emoji as an honest device reads it: what stands before the last ";", and
// who after it.
bool SaidBy(const Heard& heard, const std::string& said, const std::string& who) {
  // The last semicolon is the one that counts, as the phrase may hold others: `a;b;ID1` splits
  // into `a;b` and `ID1`. The id in the text must also equal the sender the service reports, so a
  // phrase raised in another player's name does not match.
  const auto at = heard.payload.rfind(';');
  return at != std::string::npos && heard.payload.substr(0, at) == said && heard.payload.substr(at + 1) == who && heard.sender == who;
}

// The whole text must be a number that fits: `12` and `-3` are read, while `12a`, `+5`, an empty
// word and an overflowing one give nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Integers become decimal text, so that the queue and the script's words can be compared in one
// form.
std::string PayloadText(const platform::RoomPayload& payload) {
  if (payload.kind == platform::RoomPayload::Kind::Integer) return std::to_string(payload.integer);
  return payload.text;
}

namespace rules = ludomultiplayer::rules;
namespace event = ludomultiplayer::rules::event;

// A peer's own copy of the table it sits at: built when the game starts, kept by the rules from
// what it does and what it hears, as an honest device keeps its board.
struct PeerTable : std::enable_shared_from_this<PeerTable> {
  std::vector<std::string> bots;  // the master's bots, once it added them
  std::optional<rules::Game> game;
  // Stays -1 until Start has found the peer's place among the ordered ids.
  int seat = -1;
  bool autoPlay = false;
  // True from the request for a throw until its answer. TickPeers skips the table meanwhile, so it
  // does not ask twice, and `peer NAME roll` waits for it to clear.
  bool awaitingDie = false;
  double actAt = -1;  // when the automatic seat acts next; -1: not waiting

  // The lobby's free slots after the members take bots "_BOT" + slot.
  void AddBots(const platform::RoomState& room) {
    // Bots are added once, and never to a room with a `pc` property, which is how this code tells
    // a private room.
    if (!bots.empty() || room.properties.contains("pc")) return;
    // The count comes to the seats left free: with 2 members of 4, slots 1 and 2 give `_BOT1` and
    // `_BOT2`; in a full room the loop does not run.
    for (int slot = static_cast<int>(room.players.size()) - 1; slot <= room.maxPlayers - 2; ++slot) bots.push_back("_BOT" + std::to_string(slot));
  }

  void Start(const platform::RoomState& room, const std::string& me) {
    // A second start event leaves the running game alone.
    if (game) return;
    std::vector<std::string> ids = room.players;
    // The bots take part in the seat order, so AddBots has to run before Start or the seats would
    // be worked out without them.
    ids.insert(ids.end(), bots.begin(), bots.end());
    ids = rules::SeatOrder(ids);
    int mode = room.properties.value("rt", 0);
    // A match name that can be parsed overrides the `rt` property, which is otherwise the mode,
    // with 0 when it is absent.
    if (const auto match = backend::ludo::ParseMatchName(room.properties.value("m", std::string()))) mode = match->mode;
    game.emplace(static_cast<rules::RuleSet>(mode), ids, room.properties.value("fp", 0),
                 rules::ReadBotScript(room.properties.value("bt", std::string())));
    seat = game->SeatOf(me);
    // A bot may have the first turn. The same call follows a successful throw, move or pass and a
    // player's leaving, as each can hand the turn to a bot.
    game->PlayBots();
  }

  void Hear(int code, const std::string& payload) {
    // Events heard before the game exists do not touch the board, which is why the listener calls
    // Start before Hear.
    if (game) rules::ReplayEvent(*game, code, payload);
  }

  // The service throws for the seat; its answer is the die on this board.
  void AskDie(platform::Multiplayer& rooms) {
    awaitingDie = true;
    // The answer may come after the peer is gone (a new run): it then finds no table.
    rooms.RollDice([weak = weak_from_this()](int value, const std::string&) {
      const auto self = weak.lock();
      if (!self) return;
      // Cleared whatever the answer was, so that a failed throw does not leave the peer waiting
      // for good.
      self->awaitingDie = false;
      // A value of 0 or less is no throw and leaves the board as it was.
      if (value > 0 && self->game && self->game->Roll(self->seat, value)) self->game->PlayBots();
    });
  }
  bool MoveAndTell(platform::Multiplayer& rooms, int pawn) {
    // Read before the move, since the event must carry the number thrown and the move may change
    // what the game holds.
    const int die = game->rolled();
    // A move the rules refuse ends here: nothing is raised and the caller hears false.
    if (!game->Move(seat, pawn, die)) return false;
    // The text is pawn, seat, die: pawn 2 of seat 0 moved by a 6 is sent as `2;0;6`.
    rooms.RaiseEvent(event::PawnMoved, platform::RoomPayload::Of(std::to_string(pawn) + ";" + std::to_string(seat) + ";" + std::to_string(die)));
    game->PlayBots();
    return true;
  }
  bool PassAndTell(platform::Multiplayer& rooms) {
    // As with a move, the others are told only once this board has accepted the end of the turn.
    if (!game->EndTurn(seat)) return false;
    rooms.RaiseEvent(event::NextPlayerTurn, platform::RoomPayload::Int(seat));
    game->PlayBots();
    return true;
  }
};

}  // namespace

// One peer's clients and what they have heard. The listeners keep plain pointers to these members,
// so a peer must stay at its address while it is connected. Each listener handle is declared after
// the client it belongs to and is therefore released before it.
struct Player::LudoPeer {
  std::unique_ptr<platform::PlayerData> data;
  std::unique_ptr<platform::Multiplayer> rooms;
  platform::ListenerSet<platform::MultiplayerListener>::Handle hear;
  std::deque<Heard> heard;
  // Kept with `seats` for the case where no random room can be joined: that answer comes later,
  // and the peer then creates the room from these two.
  std::string pendingMatch;
  int seats = 2;
  // Saved at sign-in because `chat on` connects with the same token later.
  std::string token;
  std::unique_ptr<platform::Chat> chat;
  platform::ListenerSet<platform::ChatListener>::Handle hearChat;
  std::deque<std::string> messages;  // private chat messages, the matched ones dropped
  std::shared_ptr<PeerTable> table = std::make_shared<PeerTable>();
};

struct Player::LudoPeers {
  engine::Run* run = nullptr;  // peers belong to one run of the app
  // A map does not move its entries when others are added, which the listeners' pointers into each
  // peer rely on.
  std::map<std::string, LudoPeer> peers;
};

Player::Words Player::ExpandCode(const Words& words) {
  if (run_) {
    const std::string& app = ludomultiplayer::GameManager::Instance().privateRoomID;
    // The app's room takes over `$code` only when its id changes. If the app makes 111 and a peer
    // then makes 222, `$code` stays 222 although the app still reports 111.
    if (!app.empty() && app != appRoomCode_) roomCode_ = appRoomCode_ = app;
  }
  Words expanded;
  for (const auto& word : words) {
    if (word.find("$code") == std::string::npos) {
      expanded.push_back(word);
      continue;
    }
    if (roomCode_.empty()) throw std::runtime_error("$code has no value yet (a peer's create private comes first)");
    std::string out = word;
    // The 5 is the length of `$code`. The search goes on behind the inserted code, so
    // `a$code-$code` with 123 becomes `a123-123` and the inserted text is not searched again.
    for (auto at = out.find("$code"); at != std::string::npos; at = out.find("$code", at + roomCode_.size())) out.replace(at, 5, roomCode_);
    expanded.push_back(out);
  }
  return expanded;
}

Outcome Player::Peer(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  // Peers left from an earlier run are dropped together, with their connections and tables; they
  // have to sign in again in the new run.
  if (!peers_ || peers_->run != run_.get()) {
    peers_ = std::make_shared<LudoPeers>();
    peers_->run = run_.get();
  }
  const std::string& name = w[1];
  const std::string& what = w[2];
  auto& settings = AppSettings::Current();
  if (what == "signin") {
    auto& peer = peers_->peers[name];
    auto transport = ludomultiplayer::LudoTransport();
    peer.data = std::make_unique<platform::PlayerData>(transport);
    peer.rooms = std::make_unique<platform::Multiplayer>(transport);
    platform::MultiplayerListener l;
    auto* heard = &peer.heard;
    auto* table = peer.table.get();
    platform::Multiplayer* own = peer.rooms.get();
    l.event = [heard, table, own](const platform::RoomEvent& e) {
      heard->push_back({false, e.code, PayloadText(e.payload), e.sender});
      // The order of these steps matters: the bots must be known before Start orders the seats,
      // and the game must exist before Hear can replay anything on it.
      if (e.code == event::StartWithBots) table->AddBots(own->room());
      if (e.code == event::StartGame || e.code == event::BeginPrivateGame) {
        table->Start(own->room(), own->playerId());
        // An automatic peer reports itself ready as soon as the game starts; a scripted one needs
        // `peer NAME ready`.
        if (table->autoPlay) own->RaiseEvent(event::ReadyToPlay, platform::RoomPayload::Int(0));
      }
      table->Hear(e.code, PayloadText(e.payload));
    };
    l.playerLeft = [table](const std::string& player) {
      if (table->game) table->game->Leave(table->game->SeatOf(player));
      if (table->game) table->game->PlayBots();
    };
    l.eventRefused = [heard](int code, const std::string& why) { heard->push_back({true, code, why, {}}); };
    platform::Multiplayer* rooms = peer.rooms.get();
    auto* match = &peer.pendingMatch;
    auto* seats = &peer.seats;
    // With no room to join, the peer opens one for the same match and seat count and waits in it
    // for others.
    l.joinRandomFailed = [rooms, match, seats](const std::string&) { rooms->CreateRandomRoom(*match, *seats); };
    l.createdRoom = [this, rooms] {
      // Only a private room sets `$code`; rooms made for random matches leave it alone.
      if (rooms->room().properties.contains("pc")) roomCode_ = rooms->room().name;
    };
    peer.hear = peer.rooms->AddListener(std::move(l));
    platform::PlayerData* data = peer.data.get();
    const std::string version = std::string(ludomultiplayer::kVersionPrefix) + settings.packageName;
    const std::string app = settings.ludoMultiplayerAppId;
    auto* kept = &peer.token;
    // The frame number is part of the account's id, as in `peer-ann-120`, so signing in at another
    // frame uses another account. Sign-in, token and connection follow one another in the
    // callbacks; if one fails, the chain stops and the wait below reports it.
    data->SignInWithCustomId(settings.ludoTitleId, "peer-" + name + "-" + std::to_string(run_->clock().frameCount), true,
                             [data, rooms, version, app, name, kept](const platform::SignInAnswer& answer) {
      if (!answer.ok) return;
      // What the app does for a new guest, so that the others' lobbies and lists show the peer.
      data->UpdateUserData({{"LoggedType", "Guest"}, {"PlayerName", name}}, nullptr);
      data->UpdateDisplayName(data->playFabId(), nullptr);
      data->GetMultiplayerToken(app, [data, rooms, version, kept](const platform::TextAnswer& token) {
        if (!token.ok) return;
        *kept = token.value;
        rooms->Connect(data->playFabId(), token.value, version);
      });
    });
    return RunFramesUntil([rooms] { return rooms->connected(); }, 10,
                          [name] { return "peer " + name + " could not sign in and connect"; });
  }
  const auto found = peers_->peers.find(name);
  if (found == peers_->peers.end()) return {Status::Error, "no peer " + name + " (peer " + name + " signin first)"};
  auto& peer = found->second;
  if (what == "join" && w[3] == "random") {
    // The match name is the three words joined without a separator. `FourPlayer` asks for 4 seats
    // and any other word for 2. The command returns without waiting, so whether the peer got in
    // shows only in later frames.
    peer.pendingMatch = w[4] + w[5] + w[6];
    peer.seats = w[5] == "FourPlayer" ? 4 : 2;
    peer.rooms->JoinRandomRoom(peer.pendingMatch);
  } else if (what == "join") {
    peer.rooms->JoinRoom(w[4]);
  } else if (what == "create") {
    const auto stake = WholeNumber(w[4]), mode = WholeNumber(w[5]);
    if (!stake || !mode) return {Status::Error, "peer create private: STAKE and MODE are whole numbers"};
    peer.rooms->CreatePrivateRoom(*stake, static_cast<int>(*mode));
    // Waits until the peer is inside, so that the next command can already count on the room.
    return RunFramesUntil([&peer] { return peer.rooms->inRoom(); }, 10, [name] { return "peer " + name + " made no room"; });
  } else if (what == "ready") {
    peer.rooms->RaiseEvent(event::ReadyToPlay, platform::RoomPayload::Int(0));
  } else if (what == "leave") {
    peer.rooms->LeaveRoom();
  } else if (what == "befriend" || what == "request" || what == "invite" || what == "say" || what == "emoji" || what == "chat") {
    return PeerSocial(peer, w);
  } else if (what == "raise") {
    const auto code = WholeNumber(w[3]);
    if (!code) return {Status::Error, "peer raise: CODE is a whole number"};
    platform::RoomPayload payload;
    // A word that reads as a whole number goes out as an integer and anything else as text: `12`
    // is sent as a number, `2;0;6` as text. Without the word the payload keeps its defaults.
    if (w.size() > 4) payload = WholeNumber(w[4]) ? platform::RoomPayload::Int(*WholeNumber(w[4])) : platform::RoomPayload::Of(w[4]);
    peer.rooms->RaiseEvent(static_cast<int>(*code), payload);
    // The master's own start is the others' event: its table starts alike. A forged move stays
    // off its board: the service refuses it.
    if (*code == event::StartWithBots) peer.table->AddBots(peer.rooms->room());
    if (*code == event::StartGame || *code == event::BeginPrivateGame) peer.table->Start(peer.rooms->room(), peer.rooms->playerId());
  } else {
    return PeerPlays(w);
  }
  return {};
}

Outcome Player::PeerPlays(const Words& w) {
  auto& peer = peers_->peers.at(w[1]);
  PeerTable& table = *peer.table;
  const std::string& what = w[2];
  if (what == "auto") {
    table.autoPlay = w[3] == "on";
    // Forgets any time already set, so that switching on again starts a full second's wait.
    table.actAt = -1;
    return {};
  }
  if (!table.game) return {Status::Error, "peer " + w[1] + " sits at no started table"};
  const rules::Game& game = *table.game;
  if (what == "roll") {
    // Asked of the peer's own board first, so a throw out of turn does not reach the service.
    if (game.current() != table.seat || game.phase() != rules::Game::Phase::Roll) return {Status::Error, "peer " + w[1] + " may not throw now"};
    table.AskDie(*peer.rooms);
    // This waits for an answer, not for a good one: a failed throw also clears the flag and lets
    // the command pass.
    return RunFramesUntil([&table] { return !table.awaitingDie; }, 5, [w] { return "peer " + w[1] + " got no die"; });
  }
  if (what == "move") {
    const auto pawn = WholeNumber(w[3]);
    // MoveAndTell applies the rules itself, so a word that is no number and a move that is not
    // allowed end in the same error.
    if (!pawn || !table.MoveAndTell(*peer.rooms, static_cast<int>(*pawn))) return {Status::Error, "peer " + w[1] + " may not move pawn " + w[3] + " now"};
    return {};
  }
  if (what == "pass") {
    if (!table.PassAndTell(*peer.rooms)) return {Status::Error, "peer " + w[1] + " has not the turn"};
    return {};
  }
  return {Status::Error, "peer: unknown " + what};
}

void Player::TickPeers() {
  if (!peers_ || peers_->run != run_.get()) return;
  const double now = run_->clock().realtimeSinceStartup;
  for (auto& [name, peer] : peers_->peers) {
    PeerTable& table = *peer.table;
    if (!table.autoPlay || !table.game || table.awaitingDie) continue;
    const rules::SeatAction action = rules::NextAction(*table.game, table.seat);
    // With nothing to do, the planned time is dropped, so the next turn gets a wait of its own.
    if (action.kind == rules::SeatAction::Kind::None) {
      table.actAt = -1;
      continue;
    }
    // Like a player at the table: a second before each throw, move or hand-over.
    if (table.actAt < 0) table.actAt = now + 1.0;
    // If the turn is first seen at 12.0, the peer acts in the first frame at 13.0 or later. The
    // time is cleared before acting, so a move after a throw waits another second, counted from
    // when the die is in.
    if (now < table.actAt) continue;
    table.actAt = -1;
    if (action.kind == rules::SeatAction::Kind::Roll) table.AskDie(*peer.rooms);
    if (action.kind == rules::SeatAction::Kind::Move) table.MoveAndTell(*peer.rooms, action.pawn);
    if (action.kind == rules::SeatAction::Kind::EndTurn) table.PassAndTell(*peer.rooms);
  }
}

// What a peer does with the other players: friends, invitations, the table's phrases and emoji
// (raised as the app raises them), and the chat service's connection.
Outcome Player::PeerSocial(LudoPeer& peer, const Words& w) {
  const std::string& name = w[1];
  const std::string& what = w[2];
  const std::string& id = peer.data->playFabId();
  if (what == "say") {
    // The peer's id goes behind the last semicolon, where SaidBy looks for it.
    peer.rooms->RaiseEvent(event::SendChatMessage, platform::RoomPayload::Of(w[3] + ";" + id));
  } else if (what == "emoji") {
    peer.rooms->RaiseEvent(event::SendChatEmojiMessage, platform::RoomPayload::Of(w[3] + ";" + id));
  } else if (what == "befriend" || what == "request") {
    const std::string other = LudoPlayerId(w[3]);
    if (other.empty()) return {Status::Error, "peer " + what + ": " + w[3] + " is not signed in"};
    // Shared with the callback, because the answer may come after the wait has given up and
    // returned.
    auto done = std::make_shared<std::optional<platform::ServiceResult>>();
    peer.data->AddFriend(other, [done](const platform::ServiceResult& r) { *done = r; });
    if (auto r = RunFramesUntil([done] { return done->has_value(); }, 10, [name] { return "peer " + name + " heard nothing back"; });
        r.status != Status::Ok)
      return r;
    if (!(*done)->ok) return {Status::Error, "peer " + name + " " + what + " " + w[3] + ": " + (*done)->error};
    // At the table, as the add-friend button does: the other hears of it.
    if (what == "request") peer.rooms->RaiseEvent(event::AddFriend, platform::RoomPayload::Of(id + ";" + name + ";" + other));
  } else if (what == "chat" && w[3] == "on") {
    // Turning the chat on twice keeps the first connection.
    if (peer.chat) return {};
    peer.chat = std::make_unique<platform::Chat>(ludomultiplayer::LudoTransport());
    platform::ChatListener l;
    auto* chat = peer.chat.get();
    auto* messages = &peer.messages;
    // Connecting leads to the subscription, and the subscription to the online status. The
    // listener is added before Connect so that the first of these callbacks is not missed.
    l.connected = [chat] { chat->Subscribe("invitationsChannel"); };
    l.subscribed = [chat](const std::string&) { chat->SetOnlineStatus(platform::Chat::kOnline); };
    l.privateMessage = [messages](const std::string&, const std::string& text) { messages->push_back(text); };
    peer.hearChat = peer.chat->AddListener(std::move(l));
    peer.chat->Connect(id, peer.token, std::string(ludomultiplayer::kVersionPrefix) + AppSettings::Current().packageName);
    return RunFramesUntil([chat] { return chat->connected(); }, 10, [name] { return "peer " + name + " could not reach the chat"; });
  } else if (what == "chat") {
    // The handle is let go before the chat it listens to. Messages already received stay in the
    // queue.
    peer.hearChat.Reset();
    peer.chat.reset();  // says goodbye: the friends see it offline
  } else if (what == "invite") {
    const std::string other = LudoPlayerId(w[3]);
    if (other.empty()) return {Status::Error, "peer invite: " + w[3] + " is not signed in"};
    if (!peer.chat) return {Status::Error, "peer invite: " + name + "'s chat is off (peer " + name + " chat on)"};
    const auto& room = peer.rooms->room();
    // The invitation needs the room's name and stake, so the peer must be sitting in a room that
    // has the `pc` property.
    if (!peer.rooms->inRoom() || !room.properties.contains("pc")) return {Status::Error, "peer invite: " + name + " has no private room"};
    // A stake given in the script wins, even if it differs from the room's; otherwise the value of
    // `pc` is sent.
    const std::string stake = w.size() > 4 ? w[4] : std::to_string(room.properties.at("pc").get<long long>());
    peer.chat->SendPrivateMessage(other, "INVITE_TO_PLAY_PRIVATE;" + name + ";" + stake + ";" + room.name);
  }
  return {};
}

Outcome Player::ExpectPeer(const Words& w) {
  if (!peers_ || !peers_->peers.contains(w[2])) return {Status::Error, "no peer " + w[2]};
  if (w[3] == "message") {
    auto& messages = peers_->peers.at(w[2]).messages;
    const auto found = std::ranges::find(messages, w[4]);
    if (found != messages.end()) {
      // The match and everything before it are dropped, so later checks see only later messages:
      // of a, b, c, expecting b leaves c.
      messages.erase(messages.begin(), found + 1);
      return {};
    }
    std::string seen;
    for (const auto& m : messages) seen += (seen.empty() ? "" : ", ") + m;
    return Failed("peer " + w[2] + " got no message " + w[4] + (seen.empty() ? " (nothing since)" : " (since: " + seen + ")"));
  }
  auto& heard = peers_->peers.at(w[2]).heard;
  const bool refused = w[3] == "refused";
  const int code = std::stoi(w[4]);
  // The longest form names a sender as its eighth word. The text is then compared without the id
  // at its end, and the sender must fit too.
  const bool from = w.size() > 7;
  const std::string who = from ? LudoPlayerId(w[7]) : std::string();
  if (from && who.empty()) return {Status::Error, "expect peer: " + w[7] + " is not signed in"};
  for (auto at = heard.begin(); at != heard.end(); ++at) {
    if (at->refused != refused || at->code != code) continue;
    if (from && !SaidBy(*at, w[5], who)) continue;
    // Without a sender the full payload must be equal, if one was given. A refusal is matched by
    // its code alone, as its payload is the service's reason.
    if (!from && w.size() > 5 && !refused && at->payload != w[5]) continue;
    // Skipped entries go as well, so checks must follow the order in which the events arrived.
    heard.erase(heard.begin(), at + 1);
    return {};
  }
  std::string seen;
  for (const auto& h : heard) seen += (seen.empty() ? "" : ", ") + std::string(h.refused ? "refused " : "got ") + std::to_string(h.code) + " " + h.payload;
  return Failed("peer " + w[2] + " " + w[3] + " no " + w[4] + (seen.empty() ? " (nothing since)" : " (since: " + seen + ")"));
}

std::string Player::LudoPlayerId(const std::string& who) const {
  // `me` is the app itself, whose id is read from its own data object in the scene; any other word
  // is a peer's name. An empty result means there is no id to use, and callers report that player
  // as not signed in.
  if (who == "me") {
    if (!run_) return "";
    if (auto* object = run_->Find(ludomultiplayer::kPlayerDataRequestObject)) {
      if (auto* http = object->GetComponent<ludomultiplayer::PlayFabHttp>()) return http->client().playFabId();
    }
    return "";
  }
  if (!peers_ || !peers_->peers.contains(who)) return "";
  return peers_->peers.at(who).data->playFabId();
}

Outcome Player::ExpectLudoCoins(const Words& w) {
  const std::string id = LudoPlayerId(w[3]);
  if (id.empty()) return {Status::Error, "expect ludo coins: " + w[3] + " is not signed in"};
  if (!backend_) return {Status::Error, "expect ludo coins reads the embedded backend (no --backend)"};
  const auto coins = backend_->LudoCoins(id);
  // Compared as text, so `100` matches one hundred coins and `0100` does not. A player without an
  // account fails the check instead of counting as 0.
  if (!coins || std::to_string(*coins) != w[4])
    return Failed("expected " + w[3] + " to hold " + w[4] + " coins, found " + (coins ? std::to_string(*coins) : "no account"));
  return {};
}

Outcome Player::BackendLudo(const Words& w) {
  const std::string& what = w[2];
  if (what == "show") {
    std::string body;
    // The embedded backend is called directly with the path a remote one is asked for, so both
    // print their own answer to the same request.
    if (backend_) {
      const auto answer = backend_->Handle({.method = "GET", .path = "/_control/ludo/show", .fields = {}, .headers = {}, .body = {}});
      body = answer.body;
    } else if (auto r = ReadRemoteBackend("/_control/ludo/show", body); r.status != Status::Ok) {
      return r;
    }
    Print("show", body);
    return {};
  }
  engine::FormFields fields;
  // The subcommand is the last part of the path. Those not listed below are sent without fields,
  // and it is left to the backend to accept or reject them.
  std::string path = "/_control/ludo/" + what;
  if (what == "seed") fields = {{"n", w[3]}};
  if (what == "first") fields = {{"seat", w[3]}};
  if (what == "dice") {
    std::string values;
    // The values travel as one field: `dice 6 1 3` sends `6,1,3`.
    for (std::size_t i = 3; i < w.size(); ++i) values += (i > 3 ? "," : "") + w[i];
    fields = {{"values", values}};
  }
  if (what == "friends") {
    const std::string a = LudoPlayerId(w[3]), b = LudoPlayerId(w[4]);
    // Both ids are needed before anything is sent; the message names the first player who has
    // none.
    if (a.empty() || b.empty()) return {Status::Error, "backend ludo friends: " + (a.empty() ? w[3] : w[4]) + " is not signed in"};
    fields = {{"a", a}, {"b", b}};
  }
  if (what == "wheel") {
    std::string values;
    for (std::size_t i = 3; i < w.size(); ++i) values += (i > 3 ? "," : "") + w[i];
    fields = {{"values", values}};
  }
  if (what == "coins") {
    const std::string id = LudoPlayerId(w[3]);
    if (id.empty()) return {Status::Error, "backend ludo coins: " + w[3] + " is not signed in"};
    fields = {{"player", id}, {"coins", w[4]}};
  }
  // All checks on the script's words lie above this point, so they are the same for a remote
  // backend and the embedded one.
  if (!backend_) return ControlRemoteBackend(path, fields);
  backend::Request request{.method = "POST", .path = path, .fields = {}, .headers = {}, .body = {}};
  for (auto& [name, value] : fields) request.fields.emplace_back(name, value);
  const auto answer = backend_->Handle(request);
  // Any status but 200 becomes an error that carries the backend's own text.
  if (answer.status != 200) return {Status::Error, "backend ludo " + what + ": " + answer.body};
  // The app's copy of its own coins follows at its next fetch; the counter reads the record.
  return {};
}

}  // namespace player
