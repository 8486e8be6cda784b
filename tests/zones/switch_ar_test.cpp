// The painting scenes' AR switch as the child meets it: the coloured object placed under
// touchController when the scene starts, the switch to the AR view and back, and the exit to the
// zone's menu with its duration record, through the app's own painting scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "activities/colouring_objects.hpp"
#include "engine/scene/camera.hpp"
#include "engine/web/bundle_format.hpp"
#include "shell/stage_manager.hpp"
#include "zone_menu_fixture.hpp"
#include "zones/activity_unlock_manager.hpp"
#include "zones/switch_ar.hpp"

namespace {

using namespace zonetest;

constexpr const char* kActivityScene = "PaintingSceneExport";

// The colouring object's bundle as the activity hub leaves it in the cache: it lists its template.
void CacheObjectBundle(AppRun& app, const std::string& name, const std::vector<std::string>& assets) {
  // Each asset is listed by name with no data of its own: these tests need the bundle to name a
  // template, and the object itself comes from the app's templates.
  engine::BundleContents contents{name, {}, {}, std::nullopt};
  for (const auto& asset : assets) contents.assets.push_back({asset, {}});
  const auto bytes = engine::EncodeBundle(contents);
  const auto path = CacheFile(app, name);
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps the encoded bytes from being altered by newline translation. The stream is a
  // temporary, so the file is flushed and closed at the end of this statement, before a scene can
  // read it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Field(const engine::FormFields& form, const std::string& name) {
  for (const auto& [key, value] : form)
    if (key == name) return value;
  // A missing field comes back as a readable marker, such as "<missing aid>", so the comparison
  // fails with the field's name in its message. If a name occurs twice, the first value is
  // returned.
  return "<missing " + name + ">";
}

class PaintingSwitch : public ::testing::Test {
 protected:
  void TearDown() override { platform::device() = {}; }

  // A fresh install whose cache holds `name`'s bundle, in the activity painting scene on it.
  SwitchAR& OpenWithObject(const std::string& name) {
    // The bundle and the name key must both be in place before the scene opens, because loading
    // the object starts with the scene.
    BootToMainMenu(app);
    CacheObjectBundle(app, name, {name});
    app->prefs().SetString("ActivityNameKey", name);
    return OpenActivityScene();
  }

  SwitchAR& OpenActivityScene() {
    app->LoadScene(kActivityScene);
    app.t->Frames(2);
    EXPECT_EQ(app.t->activeSceneName(), kActivityScene);
    // The reference belongs to the scene just opened and must not be used after another scene is
    // loaded or the run is replaced.
    return *SwitchAR::ins->Get();
  }

  bool ObjectPlaced(const std::string& name) {
    // The object is placed some frames after the scene starts, so this polls for it and gives up
    // at the limit, returning false.
    return RunUntil(app, [&] { return ObjectAt(app.run(), "touchController/" + name) != nullptr; }, 10);
  }

  std::size_t Warnings(const std::string& start) {
    std::size_t count = 0;
    // Only the start of a line has to match, so callers can leave out the rest of a message. Any
    // log line with that start counts, whatever its level.
    for (const auto& line : app.t->LogLines())
      if (line.starts_with(start)) ++count;
    return count;
  }

  AppRun app{false};
};

// Painting mode and AR mode, by what is shown.
struct Mode {
  bool painting;
  // Loading is kept apart from the mode because the two do not follow each other: the loading
  // screen comes up during the hold while painting is still shown, and stays up in the AR view.
  bool loading;
};

void ExpectMode(AppRun& app, Mode mode) {
  // The two sets of objects are exact opposites, so a half-finished switch, with both cameras
  // shown for example, fails.
  const bool ar = !mode.painting;
  EXPECT_EQ(Shown(app, "main_camera"), mode.painting);
  EXPECT_EQ(Shown(app, "PaintingBoard"), mode.painting);
  EXPECT_EQ(Shown(app, "UIMesh"), mode.painting);
  EXPECT_EQ(Shown(app, "camera_AR"), ar);
  EXPECT_EQ(Shown(app, "ImgTracker"), ar);
  EXPECT_EQ(Shown(app, "arUi"), ar);
  EXPECT_EQ(Shown(app, "loadingScreen"), mode.loading);
}

bool AnyRendererOn(const zones::ARSwitchCore& sw) {
  // An object has its renderers in one list or the other depending on its model, so both are
  // searched; null entries are skipped.
  for (const auto& r : sw.obj_render)
    if (r && r->enabled) return true;
  for (const auto& r : sw.skin_render)
    if (r && r->enabled) return true;
  return false;
}

TEST_F(PaintingSwitch, EachColouringObjectIsPlacedUnderTouchControllerAndItsPartsCollected) {
  // The activity zone's objects; the zones' page figures come through the zone menus.
  for (const auto& row : std::span(activities::kColouringObjects).first(activities::kActivityColouringObjects)) {
    const std::string name(row.name);
    SCOPED_TRACE(name);
    // The old run is destroyed before the new one is built. Assignment alone would construct the
    // new run first, and the two would exist at the same time.
    app.t.reset();
    app.t = std::make_unique<engine::testing::TestRun>(app::Build(), false);
    auto& sw = OpenWithObject(name);
    ASSERT_TRUE(ObjectPlaced(name));
    ASSERT_TRUE(sw.obj);
    EXPECT_EQ(sw.obj->name, name);
    EXPECT_TRUE(app.Logged(name)) << "LoadData logs the object's name";
    ASSERT_TRUE(sw.obj_children);
    EXPECT_EQ(sw.obj_children->name, name + "Mesh");
    // A skinned model fills skin_render and leaves obj_render empty, and any other model does the
    // reverse, so each object contributes exactly one renderer in all.
    const bool skinned = row.model == activities::ColouringModel::Skinned;
    EXPECT_EQ(sw.skin_render.size(), skinned ? 1u : 0u);
    EXPECT_EQ(sw.obj_render.size(), skinned ? 0u : 1u);
    ASSERT_EQ(sw.box_collide.size(), 1u);
    EXPECT_FALSE(sw.box_collide[0]->enabled()) << "the collider waits for the AR view";
    EXPECT_TRUE(AnyRendererOn(sw));
    EXPECT_TRUE(sw.swich);
    ExpectMode(app, {.painting = true, .loading = false});
  }
}

TEST_F(PaintingSwitch, EitherButtonSwitchesToTheARViewAfterTheHoldAndCloseARComesBack) {
  for (const char* button : {"UIMesh/ARButton", "UIMesh/ARButtonNonAR"}) {
    SCOPED_TRACE(button);
    app.t.reset();
    app.t = std::make_unique<engine::testing::TestRun>(app::Build(), false);
    auto& sw = OpenWithObject("Cat");
    ASSERT_TRUE(ObjectPlaced("Cat"));
    auto& cat = *sw.obj;
    // The object and the tracker are moved and turned away from their resting values first;
    // otherwise the zero positions expected after the switch would hold even if it reset nothing.
    cat.transform().SetLocalPosition({1, 2, 3});
    cat.transform().SetEulerAngles({10, 20, 30});
    ObjectAt(app.run(), "ImgTracker")->transform().SetLocalPosition({4, 5, 6});

    Tap(app, button);
    EXPECT_TRUE(app.Logged("Outside"));
    ExpectMode(app, {.painting = true, .loading = true});
    // Halfway through the hold nothing but the loading screen may have changed, which shows that
    // the switch waits and does not happen at the press.
    app.Wait(zones::kARSwitchHoldSeconds / 2);
    ExpectMode(app, {.painting = true, .loading = true});
    Tap(app, button);  // again during the hold: a second switch, to the same state
    // The wait is a full hold counted from the second press, plus a small margin, so both pending
    // switches have finished before the result is read.
    app.Wait(zones::kARSwitchHoldSeconds + 0.05);
    ExpectMode(app, {.painting = false, .loading = true});
    EXPECT_FALSE(AnyRendererOn(sw));
    EXPECT_TRUE(sw.box_collide[0]->enabled());
    EXPECT_EQ(cat.transform().position(), (engine::Vector3{0, 0, 0}));
    // Angles are compared with a tolerance because they are worked out from the stored rotation
    // and need not come back as exactly 180 or 0.
    EXPECT_NEAR(cat.transform().eulerAngles().y, 180, 1e-3);
    EXPECT_NEAR(cat.transform().eulerAngles().x, 0, 1e-3);
    EXPECT_EQ(ObjectAt(app.run(), "ImgTracker")->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(engine::Camera::main()->gameObject().name, "camera_AR");

    Tap(app, "arUi/CloseButton");
    ExpectMode(app, {.painting = true, .loading = false});
    EXPECT_FALSE(AnyRendererOn(sw)) << "the renderers stay as the AR view left them";
    // Camera::main() has to follow the switch both ways, since it is found among the active
    // cameras.
    EXPECT_EQ(engine::Camera::main()->gameObject().name, "main_camera");
  }
}

TEST_F(PaintingSwitch, TheExitTurnsToPortraitSendsTheDurationRecordAndLoadsTheZonesMenu) {
  struct Case {
    const char* scene;
    const char* exitScene;
  };
  const Case cases[] = {
      {"PaintingSceneExport", "ActivityZoneMenu"},
      {"PaintingSceneDino", "JurassicMenu"},
      {"PaintingSceneUniverse", "UniverseMenu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    app.t.reset();
    app.t = std::make_unique<engine::testing::TestRun>(app::Build(), false);
    BootToMainMenu(app);
    // The stage number is set before the painting scene loads and has to survive that load: the
    // duration record must carry it as the text "3" in "aid".
    StageManager::instance->Get()->stageNo = 3;
    app->LoadScene(c.scene);
    app.t->Frames(3);
    // The screen is put in landscape by hand so that the portrait check after the tap proves a
    // change.
    app->screen().orientation = engine::ScreenOrientation::LandscapeLeft;
    const auto before = app.Sent("duration_events").size();
    Tap(app, "UIMesh/HomeButton");
    EXPECT_EQ(app->screen().orientation, engine::ScreenOrientation::Portrait);
    app.t->Frames(2);
    EXPECT_EQ(app.t->activeSceneName(), c.exitScene);
    const auto sent = app.Sent("duration_events");
    // Exactly one record more than before is expected, so a second one sent while the scene closes
    // would fail. The ASSERT also guards the back() calls below.
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(Field(sent.back(), "aid"), "3");
    EXPECT_EQ(Field(sent.back(), "eid"), "41");
  }
}

TEST_F(PaintingSwitch, ThePaintingSceneCanBeLeftFromTheARView) {
  OpenWithObject("Horse");
  ASSERT_TRUE(ObjectPlaced("Horse"));
  Tap(app, "UIMesh/ARButton");
  // The home button tapped next is part of the AR interface, which is hidden until the hold ends,
  // so the wait has to outlast it.
  app.Wait(0.2);
  Tap(app, "arUi/HomeButton");
  app.t->Frames(2);
  EXPECT_EQ(app.t->activeSceneName(), "ActivityZoneMenu");
}

// --- What goes wrong ---------------------------------------------------------------------------------

TEST_F(PaintingSwitch, APressWhileTheObjectIsStillLoadingShowsItOnceTheHoldEnds) {
  BootToMainMenu(app);
  CacheObjectBundle(app, "Cat", {"Cat"});
  app->prefs().SetString("ActivityNameKey", "Cat");
  auto& sw = OpenActivityScene();
  // The setup is written out here, without ObjectPlaced, so that the press lands before the object
  // exists. If loading ever finished sooner, this assertion would say so instead of letting the
  // test pass for the wrong reason.
  ASSERT_FALSE(sw.obj) << "the bundle opens on a later frame";
  Tap(app, "UIMesh/ARButton");
  app.Wait(zones::kARSwitchHoldSeconds + 0.05);
  ExpectMode(app, {.painting = false, .loading = true});
  ASSERT_TRUE(sw.obj);
  // The object arrived during the hold, so the switch at its end still finds the renderers and
  // turns them off. For the same reason no warning is logged.
  EXPECT_FALSE(AnyRendererOn(sw));
  EXPECT_EQ(Warnings("The AR view opens before its object has loaded"), 0u);
}

TEST_F(PaintingSwitch, NoObjectCachedTheSwitchStillWorksWithAWarningAtThePress) {
  BootToMainMenu(app);
  // The key names an object but nothing is cached for it, so the load fails while the scene itself
  // goes on.
  app->prefs().SetString("ActivityNameKey", "Cat");
  auto& sw = OpenActivityScene();
  app.t->Frames(3);
  EXPECT_TRUE(app.Logged("Failed to load AssetBundle!"));
  EXPECT_FALSE(sw.obj);
  EXPECT_EQ(Warnings("LoadData"), 0u) << "nothing was placed, so no LoadData";
  Tap(app, "UIMesh/ARButton");
  app.Wait(0.2);
  // The view changes in full even with no object to act on, and closing it brings painting back as
  // usual.
  ExpectMode(app, {.painting = false, .loading = true});
  EXPECT_EQ(Warnings("The AR view opens before its object has loaded"), 1u);
  Tap(app, "arUi/CloseButton");
  ExpectMode(app, {.painting = true, .loading = false});
}

TEST_F(PaintingSwitch, WhatTheObjectLoadRefusesPlacesNothing) {
  // The rows fail at different points: the first key is refused by its characters, even with Cat
  // in the cache; the second bundle opens but lists Dog, not Cat; the third lists Ghost, for which
  // the app has no template.
  struct Case {
    const char* what;
    std::string nameKey;
    std::string cached;               // the bundle in the cache
    std::vector<std::string> assets;  // what it lists
    // Null where the row checks no log line; the checks on what was placed apply to all rows
    // alike.
    const char* logged;
  };
  const Case cases[] = {
      {"a hostile name key", "../../prefs", "Cat", {"Cat"}, "Refused to load the object of \"../../prefs\": an item name is 1 to 64 letters, digits, '_' or '-'"},
      {"a bundle without the template", "Cat", "Cat", {"Dog"}, nullptr},
      {"a name the app has no template of", "Ghost", "Ghost", {"Ghost"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.t.reset();
    app.t = std::make_unique<engine::testing::TestRun>(app::Build(), false);
    BootToMainMenu(app);
    CacheObjectBundle(app, c.cached, c.assets);
    app->prefs().SetString("ActivityNameKey", c.nameKey);
    auto& sw = OpenActivityScene();
    app.t->Frames(4);
    if (c.logged) {
      EXPECT_TRUE(app.Logged(c.logged));
    }
    EXPECT_FALSE(sw.obj);
    EXPECT_EQ(ObjectAt(app.run(), "touchController")->transform().childCount(), 0);
    // A bundle that was opened and then found useless must have been unloaded again, so this is
    // checked for the rows that fail late as well.
    EXPECT_TRUE(app->LoadedBundles().empty()) << "the bundle is never left loaded";
  }
}

TEST_F(PaintingSwitch, NoLiveManagerOrSwitchIsAWarning) {
  BootToMainMenu(app);
  // A switch whose scene carries no manager.
  auto& lone = app->CreateObject("LoneSwitch");
  lone.AddComponent<SwitchAR>();
  app.t->Frames(2);
  EXPECT_EQ(Warnings("No live ActivityUnlockManager"), 1u);
  // A manager that places an object while no switch is live.
  app->DestroyImmediate(lone);
  CacheObjectBundle(app, "Cat", {"Cat"});
  app->prefs().SetString("ActivityNameKey", "Cat");
  auto& holder = app->CreateObject("holder");
  auto& manager = app->CreateObject("manager").AddComponent<ActivityUnlockManager>();
  // The manager is built by hand outside its scene, so the parent for the placed object has to be
  // given to it before LoadObj runs.
  manager.container = holder;
  app.t->Frames(1);
  manager.LoadObj();
  app.t->Frames(4);
  // The object is placed even though no switch is there to receive it: the missing switch costs
  // one warning, not the object.
  EXPECT_EQ(holder.transform().childCount(), 1);
  EXPECT_EQ(Warnings("No live SwitchAR"), 1u);
}

}  // namespace
