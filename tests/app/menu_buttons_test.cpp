// The main menu a person taps through: a button for every opener of its controller, named after
// what it opens, and every control of every scene bound to something that can be called.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app_run.hpp"
#include "engine/ui/ui.hpp"
#include "shell/scene_controller.hpp"
#include "shell/stage_tables.hpp"
#include "zones/zone_catalog.hpp"

namespace {

struct Opener {
  std::string path;
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;  // method, arguments
};

// What the menu must offer, from the same tables the controller and the build list are made of.
std::vector<Opener> ExpectedOpeners(const engine::BuildList& build) {
  std::vector<Opener> openers;
  for (const auto& opener : SceneController::kZoneMenuOpeners) {
    const std::string operation(opener.operation);
    std::string path = "StageHubs/" + (build.At(opener.buildIndex) ? build.At(opener.buildIndex)->name : "?");
    for (const auto& zone : zones::Zones())
      if (zone.buildIndex == opener.buildIndex) path = "ZoneButtons/" + std::string(zone.className);
    openers.push_back({path, {{operation, {}}}});
  }
  for (const auto& stage : kAnimalStages)
    openers.push_back({"Stages/" + std::string(stage.name), {{"DownloadingScreen", {std::string(stage.name)}}}});
  for (const auto& stage : kMonumentStages)
    openers.push_back({"Stages/" + std::string(stage.name), {{"DownloadingBrakkoScreen", {std::string(stage.name)}}}});
  openers.push_back({"Shortcuts/Taj", {{"CheckUser", {"2"}}, {"LoadTajScene", {}}}});
  openers.push_back({"Shortcuts/FighterJet", {{"CheckUserKV", {"2"}}, {"LoadFighterJetScene", {}}}});
  openers.push_back({"LoginButton", {{"OpenLogin", {}}}});
  openers.push_back({"quitPop/YesButton", {{"QuitApp", {}}}});
  return openers;
}

void ForEachObject(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
  visit(object);
  for (auto* child : object.transform().children()) ForEachObject(child->gameObject(), visit);
}

// Every button of the loaded scenes, hidden ones too, by path.
std::vector<std::pair<std::string, engine::Button*>> Buttons(engine::Run& run) {
  std::vector<std::pair<std::string, engine::Button*>> buttons;
  for (auto* scene : run.loadedScenes())
    for (auto* root : scene->GetRootGameObjects())
      ForEachObject(*root, [&](engine::GameObject& o) {
        if (auto* button = o.GetComponent<engine::Button>()) buttons.emplace_back(o.transform().Path(), button);
      });
  return buttons;
}

engine::Button* ButtonAt(engine::Run& run, const std::string& path) {
  for (auto& [at, button] : Buttons(run))
    if (at == path) return button;
  return nullptr;
}

class MenuButtons : public ::testing::Test {
 protected:
  void SetUp() override { ReachMenu(); }

  void ReachMenu() {
    ASSERT_TRUE(RunUntil([&] { return app.t->activeSceneName() == "Menu"; }));
    app.t->Frames(1);
  }
  bool RunUntil(const std::function<bool()>& done, int frames = 600) {
    for (int frame = 0; frame < frames && !done(); ++frame) app.t->Frames(1);
    return done();
  }
  void Tap(const std::string& path) {
    auto* button = ButtonAt(app.run(), path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << path << " is hidden";
    button->Press();
    app.t->Frames(1);
  }

  AppRun app;
};

TEST_F(MenuButtons, EveryOpenerHasItsButtonNamedAfterWhatItOpens) {
  const auto expected = ExpectedOpeners(app->build());
  EXPECT_EQ(expected.size(), SceneController::kZoneMenuOpeners.size() + kAnimalStages.size() + kMonumentStages.size() + 4);
  for (const auto& opener : expected) {
    SCOPED_TRACE(opener.path);
    auto* button = ButtonAt(app.run(), opener.path);
    ASSERT_NE(button, nullptr);
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
    for (const auto& binding : button->bindings()) {
      EXPECT_EQ(binding.target ? binding.target->Class().name : "", "SceneController");
      calls.emplace_back(binding.method, binding.args);
    }
    EXPECT_EQ(calls, opener.calls);
  }
}

TEST_F(MenuButtons, EveryButtonOfTheMenuHasItsOwnPathAndABindingThatResolves) {
  std::set<std::string> paths;
  for (const auto& [path, button] : Buttons(app.run())) {
    EXPECT_TRUE(paths.insert(path).second) << path << " twice";
    for (const auto& binding : button->bindings()) EXPECT_EQ(engine::Button::Unresolved(binding), std::nullopt) << path;
  }
  EXPECT_GT(paths.size(), ExpectedOpeners(app->build()).size());
}

// A tap on each zone menu's and stage hub's button opens it through the fade, and the way back of
// a hub leads to the menu again.
TEST_F(MenuButtons, EachZoneAndHubButtonOpensItsScene) {
  for (const auto& opener : ExpectedOpeners(app->build())) {
    if (!opener.path.starts_with("ZoneButtons/") && !opener.path.starts_with("StageHubs/")) continue;
    SCOPED_TRACE(opener.path);
    int index = -1;
    for (const auto& row : SceneController::kZoneMenuOpeners)
      if (row.operation == opener.calls.front().first) index = row.buildIndex;
    Tap(opener.path);
    ASSERT_TRUE(RunUntil([&] { return app->activeScene()->buildIndex() == index; }, 180));
    app.t->Frames(1);
    if (opener.path.starts_with("StageHubs/")) {
      Tap("BackButton");  // every hub has its way back at its root
      ASSERT_TRUE(RunUntil([&] { return app.t->activeSceneName() == "Menu"; }, 60));
    } else {
      app->LoadScene("Menu");
    }
    ReachMenu();
  }
}

TEST_F(MenuButtons, TheQuitPromptOpensAndIsAnswered) {
  auto shown = [&] { return ButtonAt(app.run(), "quitPop/YesButton")->gameObject().activeInHierarchy(); };
  EXPECT_FALSE(shown());
  Tap("QuitButton");
  EXPECT_TRUE(shown());
  Tap("quitPop/NoButton");
  EXPECT_FALSE(shown());
  EXPECT_FALSE(app->quitRequested);
  Tap("QuitButton");
  Tap("quitPop/YesButton");
  EXPECT_TRUE(app->quitRequested);
}

// The shortcut's stage leads on to the monument hub, as reached from the menu; both fighter jet
// forms exist, whatever the device.
TEST_F(MenuButtons, TheShortcutsOpenTheStageSceneWhoseExitLeadsToTheMonumentHub) {
  const struct {
    int arMode;
    const char* shortcut;
    const char* scene;
  } cases[] = {
      {1, "Shortcuts/Taj", "BrakkoStage"},
      {1, "Shortcuts/FighterJet", "BrakkoStage"},
      {2, "Shortcuts/FighterJet", "FighterJetNonAR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shortcut) + " " + c.scene);
    app->prefs().SetInt("ARSupportCheck", c.arMode);
    Tap(c.shortcut);
    ASSERT_TRUE(RunUntil([&] { return app.t->activeSceneName() == c.scene; }, 180));
    app.t->Frames(1);
    EXPECT_EQ(app->prefs().GetInt("CheckUser"), 2);
    Tap(std::string(c.scene) + "/BackButton");
    ASSERT_TRUE(RunUntil([&] { return app.t->activeSceneName() == "BrakkoMenu"; }, 60));
    app->LoadScene("Menu");
    ReachMenu();
  }
}

// Every scene of the build, loaded as the app loads it: each control's bindings can be called.
TEST(SceneControls, EveryButtonOfEverySceneResolves) {
  AppRun app;
  const auto& build = app->build();
  int scenes = 0;
  for (int index = 0; index < build.size(); ++index) {
    if (!build.At(index)) continue;
    SCOPED_TRACE(build.At(index)->name);
    app->LoadScene(index);
    app.t->Frames(2);
    ASSERT_EQ(app->activeScene()->buildIndex(), index);
    for (const auto& [path, button] : Buttons(app.run()))
      for (const auto& binding : button->bindings())
        EXPECT_EQ(engine::Button::Unresolved(binding), std::nullopt) << path;
    ++scenes;
  }
  EXPECT_GT(scenes, 60);
}

}  // namespace
