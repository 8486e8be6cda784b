#pragma once
// App-wide service for what crosses scenes: the background music `bg`, the orientation and music
// state each loaded scene gets by its name, and the scene bundle open now (`loadedBundle`).
#include "engine/web/asset_bundle.hpp"
#include "engine/media/audio.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/scene/scene.hpp"
#include "engine/core/static.hpp"

class ScrOrientation : public engine::Script<ScrOrientation> {
 public:
  inline static engine::Static<engine::Ref<ScrOrientation>> instance;
  // Whoever leaves a bundle's scene unloads it (keeping its objects) and empties this.
  inline static engine::Static<engine::Ref<engine::AssetBundle>> loadedBundle;

  engine::Ref<engine::AudioSource> bg;

  void Awake() override;
  void Start() override;

  void PauseBG();
  void PlayBG();
  void StopBG();
  // An empty bundle (the opener failed) keeps the one held.
  static void Bundlehandler(engine::Ref<engine::AssetBundle> bundle);
  // What every exit of an item scene does: unload the held bundle keeping the objects made from
  // it, and hold none; nothing when none is held.
  static void ReleaseLoadedBundle();
  void SetScreenOrientationBehaviour(engine::Scene& scene, engine::LoadSceneMode mode);

  static void Describe(engine::ClassBuilder<ScrOrientation>& c) {
    c.Name("ScrOrientation")
        .Method("PauseBG", &ScrOrientation::PauseBG)
        .Method("PlayBG", &ScrOrientation::PlayBG)
        .Method("StopBG", &ScrOrientation::StopBG);
  }

 private:
  void ResetOldBundlesOnce();
};
