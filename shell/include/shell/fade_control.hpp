#pragma once
// Fades each scene in from an opaque overlay and out again before it loads another scene by build
// index. Only the overlay's alpha changes; once a fade starts, touches pass through it.
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui_image.hpp"

class FadeControl : public engine::Script<FadeControl> {
 public:
  inline static engine::Static<engine::Ref<FadeControl>> instance;

  engine::Ref<engine::Image> fade;  // the full-screen image on the fader's own object

  void OnEnable() override;

  void FadeIn();
  // Fades to opaque over one second, then loads build index `scn` unless it is 0.
  void FadeOut(int scn);

  static void Describe(engine::ClassBuilder<FadeControl>& c) {
    c.Name("FadeControl").Method("FadeIn", &FadeControl::FadeIn).Method("FadeOut", &FadeControl::FadeOut);
  }

 private:
  engine::Routine FadeTo(float aValue, float aTime, int sceneNo);
};
