#pragma once
// A download percentage that counts up slowly, whatever the real progress, with a patience message;
// the stage-scene loader moves it on every step of its download while it lives.
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

class PercentFaker : public engine::Script<PercentFaker> {
 public:
  static constexpr float kCeiling = 99, kMinStep = 0.001f, kMaxStep = 0.003f;
  static constexpr const char* kPatience =
      "It may take a few minutes to download the awesome AR experience based on the speed of your connection";
  static constexpr const char* kAlmostThere =
      "You are almost there, please click on the back button or restart the app if it takes more than a few minutes";

  inline static engine::Static<engine::Ref<PercentFaker>> instance;

  engine::Ref<engine::Text> percent;
  engine::Ref<engine::Text> pcent_Txt;  // optional
  float pcent = 0;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void addCent();

  static void Describe(engine::ClassBuilder<PercentFaker>& c) {
    c.Name("PercentFaker").Method("addCent", &PercentFaker::addCent);
  }
};
