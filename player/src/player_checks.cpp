// The player's `expect` and `show` commands.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/folders.hpp"
#include "engine/scene/screen.hpp"
#include "locate.hpp"
#include "player.hpp"

namespace player {

namespace {

// Answers the `expect` and `show` commands by reading the run, its log and preferences, and the
// data folder. Expect picks a check by its second word; a failed check returns at once, and a met
// one falls through to the single Passed at the end. File checks return before that, since they
// need no run and call Passed themselves. Log checks share logCursor_, which makes their order in
// the script matter. Show prints its answer line by line and has no verdict of its own beyond
// errors.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}
}  // namespace

Outcome Player::Expect(const Words& w) {
  const std::string& what = w[1];
  // Files outlive a run, so these two forms are answered before NeedRun and also work after the
  // app has quit.
  if (what == "file" || what == "no-file") return ExpectFile(w, what == "file");
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  if (what == "scene") {
    const std::string found = run_->activeScene() ? run_->activeScene()->name() : "none";
    if (found != w[2]) return Failed("expected scene " + Quoted(w[2]) + ", found " + Quoted(found));
  } else if (what == "log" || what == "log^" || what == "log~" || what == "no-log" || what == "no-log~") {
    if (auto r = ExpectLog(what, w[2]); r.status != Status::Ok) return r;
  } else if (what == "pref") {
    if (auto r = ExpectPref(w); r.status != Status::Ok) return r;
  } else if (what == "active" || what == "inactive") {
    if (auto r = ExpectActive(w[2], what == "active"); r.status != Status::Ok) return r;
  } else if (what == "absent") {
    // The search covers inactive objects too, so an object that is merely hidden still fails
    // `expect absent`.
    if (auto* o = FindAnyObject(*run_, w[2])) return Failed(Quoted(o->transform().Path()) + " is there");
  } else if (what == "anim") {
    if (auto r = ExpectAnim(w[2], w[3]); r.status != Status::Ok) return r;
  } else if (what == "orientation") {
    const auto found = engine::OrientationName(run_->screen().orientation);
    if (found != w[2]) return Failed("expected orientation " + w[2] + ", found " + std::string(found));
  } else if (what == "request") {
    if (auto r = ExpectRequest(w); r.status != Status::Ok) return r;
  } else if (what == "no-request") {
    if (auto r = ExpectNoRequest(w[2]); r.status != Status::Ok) return r;
  } else if (what == "event" || what == "no-event") {
    if (auto r = ExpectEvent(w, what == "event"); r.status != Status::Ok) return r;
  } else if (what == "interactable" || what == "not-interactable") {
    if (auto r = ExpectInteractable(w[2], what == "interactable"); r.status != Status::Ok) return r;
  } else if (what == "timescale") {
    const double found = run_->clock().timeScale, want = std::stod(w[2]);
    // Compared as numbers with a tolerance of 0.000001, so `1` and `1.0` are the same and rounding
    // in the clock's value does not fail the check.
    if (std::abs(found - want) > 1e-6) return Failed("expected time scale " + w[2] + ", found " + Number(found));
  } else if (what == "value") {
    if (auto r = ExpectValue(w); r.status != Status::Ok) return r;
  } else if (what == "position" || what == "rotation" || what == "scale") {
    if (auto r = ExpectPlacement(w); r.status != Status::Ok) return r;
  } else if (what == "sprite") {
    if (auto r = ExpectSprite(w[2], w[3]); r.status != Status::Ok) return r;
  } else if (what == "quit") {
    if (!run_->quitRequested) return Failed("the app did not ask to quit");
  } else if (what == "audio") {
    if (auto r = ExpectAudio(w); r.status != Status::Ok) return r;
  } else if (what == "sound") {
    if (auto r = ExpectSound(w[2]); r.status != Status::Ok) return r;
  } else if (what == "peer") {
    if (auto r = ExpectPeer(w); r.status != Status::Ok) return r;
  } else if (what == "ludo") {
    if (auto r = ExpectLudoCoins(w); r.status != Status::Ok) return r;
  } else if (what == "share" || what == "no-share") {
    if (auto r = ExpectShare(w, what == "share"); r.status != Status::Ok) return r;
  } else {
    return {Status::Error, "expect " + what + " is not available in this build yet"};
  }
  return Passed(w);
}

// The positive forms search from logCursor_ and move it past their match, so successive checks
// demand lines in order. With the lines A, B, A, expecting A twice puts the cursor at 1 and then
// 3, and expecting B after that fails.
Outcome Player::ExpectLog(const std::string& form, const std::string& text) {
  const auto& entries = run_->log().Entries();
  auto matches = [&](const std::string& line) {
    if (form == "log^") return line.starts_with(text);
    if (form == "log~") return line.find(text) != std::string::npos;
    return line == text;
  };
  // The negative forms read the whole log and ignore the cursor: a line that an earlier check
  // already matched still counts as logged, and the cursor stays put.
  if (form == "no-log" || form == "no-log~") {
    const bool part = form == "no-log~";
    for (auto& e : entries)
      if (part ? e.text.find(text) != std::string::npos : e.text == text)
        return Failed("the line " + Quoted(e.text) + " was logged");
    return {};
  }
  for (std::size_t i = logCursor_; i < entries.size(); ++i)
    if (matches(entries[i].text)) {
      logCursor_ = i + 1;
      return {};
    }
  // The cursor stands one past the last match, so the entry before it is the line to name in the
  // message; 0 means nothing was matched yet.
  const std::string last = logCursor_ > 0 ? entries[logCursor_ - 1].text : "";
  return Failed("no log line " + Quoted(text) + (logCursor_ > 0 ? " after " + Quoted(last) : std::string(" since boot")));
}

Outcome Player::ExpectPref(const Words& w) {
  const std::string& key = w[2];
  const std::string& want = w[3];
  auto& prefs = run_->prefs();
  const bool has = prefs.HasKey(key);
  // `missing` and `present` are keywords here, tested before any comparison, so they cannot be
  // used as the expected text of a preference.
  if (want == "missing") return has ? Failed(Quoted(key) + " is present") : Outcome{};
  if (want == "present") return has ? Outcome{} : Failed(Quoted(key) + " is missing");
  if (!has) return Failed("expected " + Quoted(key) + " = " + Quoted(want) + ", but it is missing");
  const std::string found = engine::Prefs::TextOf(prefs.Entries().at(key));
  if (found != want) return Failed("expected " + Quoted(key) + " = " + Quoted(want) + ", found " + Quoted(found));
  return {};
}

Outcome Player::ExpectFile(const Words& w, bool present) {
  auto path = engine::ResolveInside(folders_.data, w[2]);
  if (!path) return {Status::Error, Quoted(w[2]) + " is not a path inside the data folder"};
  // This has to come before the disk is looked at, or a preference the app has just saved might
  // not be in its file yet. Without a run it does nothing.
  FlushSavedPrefs();
  std::error_code error;
  // The error code form does not throw: a path that cannot be examined counts as no file. A folder
  // does not count as one either.
  const bool exists = std::filesystem::is_regular_file(*path, error);
  if (!present) return exists ? Failed(Quoted(w[2]) + " exists") : Passed(w);
  if (!exists) return Failed("no file " + Quoted(w[2]));
  // An optional fourth word is the size in bytes. It is compared as text, so `10` matches ten
  // bytes and `010` does not.
  if (w.size() > 3) {
    const auto size = std::filesystem::file_size(*path, error);
    if (std::to_string(size) != w[3]) return Failed(Quoted(w[2]) + " has " + std::to_string(size) + " bytes, not " + w[3]);
  }
  return Passed(w);
}

Outcome Player::ExpectActive(const std::string& path, bool active) {
  // Inactive objects cannot be found by path search, so look through every object.
  auto* o = FindAnyObject(*run_, path);
  if (!o) return Failed("no object at " + Quoted(path));
  // What counts is the state in the hierarchy, so an object under an inactive parent is inactive
  // whatever its own setting. Past this line the states differ, which is why the message names the
  // opposite of the one expected.
  if (o->activeInHierarchy() == active) return {};
  return Failed(Quoted(o->transform().Path()) + " is " + (active ? "inactive" : "active"));
}

// ---- show ----

Outcome Player::Show(const Words& w) {
  const std::string& topic = w[1];
  // `files` and `ar` show things that exist without a run, so they are answered before NeedRun;
  // the other topics come after it.
  if (topic == "files") {
    ShowFiles();
    return {};
  }
  if (topic == "ar") {
    ShowAr();
    return {};
  }
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  if (topic == "scene" || topic == "ui") ShowScene();
  else if (topic == "prefs") ShowPrefs();
  else if (topic == "requests") ShowRequests();
  else if (topic == "events") ShowEvents();
  else if (topic == "audio") ShowAudio();
  else return {Status::Error, "show " + topic + " is not available in this build yet"};
  return {};
}

namespace {
void ListObject(engine::GameObject& o, int depth, std::vector<std::string>& lines) {
  // Returning here leaves out the whole branch below an inactive object, not just its own line.
  if (!o.activeInHierarchy()) return;
  // Two spaces a level: an object at depth 2 with two live behaviours prints as four spaces and
  // `Lamp [Blink, Glow]`.
  std::string line(static_cast<std::size_t>(depth * 2), ' ');
  line += o.name;
  std::vector<std::string> names;
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && b->Alive()) names.push_back(b->Class().name);
  if (!names.empty()) {
    line += " [";
    for (std::size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + names[i];
    line += "]";
  }
  // The parent's line goes in before the calls for its children, so the list reads as an indented
  // tree.
  lines.push_back(line);
  for (auto* child : o.transform().children()) ListObject(child->gameObject(), depth + 1, lines);
}
}  // namespace

void Player::ShowScene() {
  std::vector<engine::Scene*> scenes = run_->loadedScenes();
  // The persistent scene is added to this local list so that the objects kept there are shown too,
  // after the loaded scenes.
  scenes.push_back(&run_->persistentScene());
  for (auto* scene : scenes) {
    std::string header = "scene " + scene->name();
    // A negative build index means there is no number worth printing, so the header has the name
    // alone.
    if (scene->buildIndex() >= 0) header += " (" + std::to_string(scene->buildIndex()) + ")";
    if (scene == run_->activeScene()) header += " active";
    Print("show", header);
    std::vector<std::string> lines;
    for (auto* root : scene->GetRootGameObjects()) ListObject(*root, 1, lines);
    for (auto& line : lines) Print("show", line);
  }
}

void Player::ShowPrefs() {
  for (auto& [key, value] : run_->prefs().Entries()) Print("show", key + " = " + engine::Prefs::TextOf(value));
}

// The data folder as another program would see it: saved preferences written out first.
void Player::FlushSavedPrefs() {
  if (run_) run_->prefs().Flush();
}

void Player::ShowFiles() {
  FlushSavedPrefs();
  std::error_code error;
  if (!std::filesystem::exists(folders_.data, error)) return;
  std::vector<std::string> lines;
  // The error code forms of the constructor and of increment stop the walk instead of throwing.
  // Lines gathered before an error are still printed.
  for (auto it = std::filesystem::recursive_directory_iterator(folders_.data, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    if (!it->is_regular_file()) continue;
    lines.push_back(std::filesystem::relative(it->path(), folders_.data).string() + " " +
                    std::to_string(it->file_size()));
  }
  // A directory walk has no set order; sorting makes the output the same from one run to the next.
  std::sort(lines.begin(), lines.end());
  for (auto& line : lines) Print("show", line);
}

}  // namespace player
