#pragma once
// The whole app, in a game scene whose SceneChanger a test presses as the scene's buttons do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app_run.hpp"
#include "engine/web/asset_bundle.hpp"
#include "shell/data_tracking.hpp"
#include "shell/scene_changer.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"

constexpr int kStageNo = 42;  // differs from every launcher's n, so the two activity ids stay apart

// Presses a control bound to `operation`, as the scene's buttons do.
inline void Press(SceneChanger& changer, const std::string& operation) {
  const auto* binding = changer.Class().FindMethod(operation);
  ASSERT_NE(binding, nullptr) << operation << " is not bound";
  const auto result = binding->Call(changer, {});
  ASSERT_TRUE(result.ok) << result.error;
}

class SceneChangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Wait(0.1);  // the app-wide managers have started
    bystander = &app->AddBundle(std::make_unique<engine::AssetBundle>("bystander", std::vector<std::string>{"B"}));
  }

  // Enters a game scene, whose SceneChanger the test presses, with the current item set.
  SceneChanger& Enter(const std::string& scene) {
    app->LoadScene(scene);
    app.t->Frames(1);
    auto* changer = app->Find(scene)->GetComponent<SceneChanger>();
    EXPECT_NE(changer, nullptr);
    (*StageManager::instance)->stageNo = kStageNo;
    return *changer;
  }

  // A bundle handed to ScrOrientation, with an object made from it that outlives its scene.
  engine::AssetBundle& HoldBundle(const std::string& name) {
    auto& bundle = app->AddBundle(std::make_unique<engine::AssetBundle>(name, std::vector<std::string>{name}));
    auto& made = app->CreateObject("madeFrom" + name);
    app->DontDestroyOnLoad(made);
    bundle.AddMadeObject(made);
    ScrOrientation::Bundlehandler(&bundle);
    return bundle;
  }

  bool Loaded(const engine::AssetBundle* bundle) {
    const auto all = app->LoadedBundles();
    return std::find(all.begin(), all.end(), bundle) != all.end();
  }

  DataTracking& Tracking() { return **DataTracking::instance; }

  AppRun app;
  engine::AssetBundle* bystander = nullptr;  // loaded, never handed over: no exit may release it
};

