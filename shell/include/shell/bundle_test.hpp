#pragma once
// The app-wide loader of the animal and hero-monument stage scenes: fetches the bundle manifest
// (once per install), fetches the stage's bundle through the engine's download cache, loads the
// stage scene by name and records that the stage was opened.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class BundleTest : public engine::Script<BundleTest> {
 public:
  inline static engine::Static<engine::Ref<BundleTest>> instance;

  std::string scene;                   // the stage scene to load, from StageManager's currentStage
  std::string sceneAssetBundle;        // "new" + scene in lower case
  std::string loadedSceneAssetBundle;  // sceneAssetBundle of the last stage scene that loaded
  std::vector<std::string> animals;    // the animal stage scenes (only membership is used)
  std::vector<std::string> brakkos;    // the hero-monument stage scenes

  BundleTest();

  void Start() override;

  // Both load the stage scene named by StageManager's currentStage; callers set it and stageNo first.
  void DownloadAnimal();
  void CallAnimal();
  void LoadNextGameScene(std::string lvlname, bool add);
  void UnloadPath();
  void DeleteBundle();

  static void Describe(engine::ClassBuilder<BundleTest>& c) {
    c.Name("BundleTest")
        .Method("DownloadAnimal", &BundleTest::DownloadAnimal)
        .Method("CallAnimal", &BundleTest::CallAnimal)
        .Method("LoadNextGameScene", &BundleTest::LoadNextGameScene)
        .Method("UnloadPath", &BundleTest::UnloadPath)
        .Method("DeleteBundle", &BundleTest::DeleteBundle);
  }

 private:
  engine::Routine LoadStage();
  engine::Routine InitializeManifest();
  engine::Routine LoadLevel(std::string bundle, std::string level, bool isAdditive);
  void RecordStageOpened();
};
