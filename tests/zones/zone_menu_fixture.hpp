#pragma once
// Driving a zone menu as the child does: the whole app with the embedded backend, its menu scenes,
// taps on their buttons and frames on the simulated clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/build.hpp"
#include "app_run.hpp"
#include "backend/http.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "platform/ar.hpp"
#include "platform/device.hpp"
#include "settings/app_settings.hpp"
#include "shell/scr_orientation.hpp"
#include "quiz/quiz_language.hpp"
#include "zones/cache_names.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/zone_catalog.hpp"
#include "zones/zone_menu.hpp"
#include "zones/zone_menu_scene.hpp"

namespace zonetest {

using zones::ZoneData;
using zones::ZoneItem;
using zones::ZoneMenuCore;

inline const ZoneData& Zone(std::string_view className) { return *zones::FindZone(className); }

inline const ZoneItem& Item(const ZoneData& zone, std::string_view bundle) {
  for (const auto& item : zone.items)
    if (item.bundle == bundle) return item;
  throw std::invalid_argument("no item " + std::string(bundle));
}

// Any object of a loaded scene by its path from a root, hidden ones included.
inline engine::GameObject* ObjectAt(engine::Run& run, std::string_view path) {
  const auto slash = path.find('/');
  const auto root = path.substr(0, slash);
  for (auto* scene : run.loadedScenes())
    for (auto* object : scene->GetRootGameObjects()) {
      if (object->name != root) continue;
      if (slash == std::string_view::npos) return object;
      if (auto* found = object->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
  return nullptr;
}

inline bool Shown(AppRun& app, std::string_view path) {
  auto* object = ObjectAt(app.run(), path);
  return object && object->activeInHierarchy();
}

inline std::string TextAt(AppRun& app, std::string_view path) {
  auto* object = ObjectAt(app.run(), path);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<no text at " + std::string(path) + ">";
}

// A finger on the button at `path`: it must be there, shown and interactable.
inline void Tap(AppRun& app, std::string_view path) {
  auto* object = ObjectAt(app.run(), path);
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button || !object->activeInHierarchy() || !button->interactable) {
    ADD_FAILURE() << "cannot tap " << path;
    return;
  }
  button->Press();
}

// What a control bound to `method` (or the player's invoke) does.
inline void Call(engine::Behaviour& target, const std::string& method, std::vector<std::string> args = {}) {
  const auto* binding = target.Class().FindMethod(method);
  ASSERT_NE(binding, nullptr) << target.Class().name << " has no " << method;
  const auto result = binding->Call(target, std::move(args));
  ASSERT_TRUE(result.ok) << result.error;
}

inline bool RunUntil(AppRun& app, const std::function<bool()>& done, int maxFrames = 900) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    app.t->Frames(1);
  }
  return done();
}

// Boots a fresh install on a device of that AR kind, up to the main menu with the AR probe answered.
inline void BootToMainMenu(AppRun& app, platform::ARSessionState ar = platform::ARSessionState::Ready) {
  platform::device().arAnswer = ar;
  app.Boot();
  ASSERT_TRUE(RunUntil(app, [&] {
    return app.t->activeSceneName() == "Menu" && app->prefs().GetInt("ARSupportCheck") != 0;
  }));
}

// The zone's live manager in the menu scene now loaded.
inline ZoneMenuCore* ZoneMenuOf(AppRun& app, const ZoneData& zone) {
  auto* object = ObjectAt(app.run(), zone.className);
  return object ? object->GetComponent<ZoneMenuCore>() : nullptr;
}

inline const ZoneItem& ColourItem(const ZoneData& zone) {
  for (const auto& item : zone.items)
    if (item.keyField == "colour") return item;
  throw std::invalid_argument("no colouring item in " + std::string(zone.className));
}

// Opens the zone's menu, as the main menu's opener does, and lets its start run.
inline ZoneMenuCore& OpenZone(AppRun& app, const ZoneData& zone) {
  app->LoadScene(zone.buildIndex);
  app.t->Frames(2);
  EXPECT_EQ(app.t->activeSceneName(), zone.menuScene);
  auto* menu = ZoneMenuOf(app, zone);
  if (!menu) throw std::logic_error("no manager in " + std::string(zone.menuScene));
  return *menu;
}

inline std::string ItemsPath(std::string_view name) { return "Items/" + std::string(name); }
inline std::string DownloadButton(const ZoneItem& item) { return ItemsPath(item.button); }
inline std::string OpenButton(const ZoneItem& item) { return ItemsPath(item.bundle) + "Open"; }

inline std::string ContentHost() { return AppSettings::Current().contentHost; }

inline std::vector<std::string> ContentRequests(AppRun& app) {
  std::vector<std::string> urls;
  for (const auto& e : app->web().record().entries())
    if (e.kind == engine::WebRecordEntry::Kind::Request &&
        (e.url.find("/Corvane3/") != std::string::npos || e.url.find("/Corvane5/") != std::string::npos))
      urls.push_back(e.url);
  return urls;
}

inline std::size_t ProbeRequests(AppRun& app) {
  std::size_t count = 0;
  for (const auto& e : app->web().record().entries())
    if (e.kind == engine::WebRecordEntry::Kind::Request && e.url == AppSettings::Current().probeAddress) ++count;
  return count;
}

inline std::filesystem::path CacheFile(AppRun& app, std::string_view name) {
  return app.t->dataFolder() / "AssetData" / (std::string(name) + ".bundle");
}

inline std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What the content server has at `url`.
inline std::string Served(AppRun& app, const std::string& url) {
  backend::Request request;
  request.method = "GET";
  request.path = backend::SplitTarget(url).path;
  return backend::WholeBody(app.server.Handle(request));
}

inline std::size_t CountLogged(AppRun& app, const std::string& line) {
  std::size_t count = 0;
  for (const auto& logged : app.t->LogLines())
    if (logged == line) ++count;
  return count;
}

inline bool LoggedStarting(AppRun& app, const std::string& prefix) {
  for (const auto& logged : app.t->LogLines())
    if (logged.starts_with(prefix)) return true;
  return false;
}

inline engine::AudioSource& Music() { return *(*ScrOrientation::instance)->bg; }

inline engine::AudioSource& Narration(AppRun& app) {
  return *ObjectAt(app.run(), "source")->GetComponent<engine::AudioSource>();
}

inline std::string SoundIcon(AppRun& app) {
  return ObjectAt(app.run(), "SoundToggle/soundImg")->GetComponent<engine::Image>()->sprite;
}

// The frames the connectivity probe takes to answer, with room to spare.
inline constexpr int kProbeFrames = 3;

// Prompts for the item and gives the probe its frames.
inline void Prompt(AppRun& app, const ZoneItem& item) {
  Tap(app, DownloadButton(item));
  app.t->Frames(kProbeFrames);
}

// The percentages the progress screen shows, frame by frame, until `done`.
inline std::vector<std::string> WatchProgress(AppRun& app, const std::function<bool()>& done) {
  std::vector<std::string> shown;
  RunUntil(app, [&] {
    if (ObjectAt(app.run(), "downloadingScreen/downloadProgress")) {
      const auto text = TextAt(app, "downloadingScreen/downloadProgress");
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    return done();
  });
  return shown;
}

// Downloads the item through its prompt and waits for its scene (the item scene of `sceneName`).
inline void DownloadAndOpen(AppRun& app, const ZoneItem& item, const std::string& sceneName) {
  Prompt(app, item);
  Tap(app, "downloadingMessage/DownloadButton");
  EXPECT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == sceneName; })) << "no " << sceneName;
}

}  // namespace zonetest
