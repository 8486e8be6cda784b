#pragma once
// The painting scenes' AR switches: at its start a switch asks its zone's live manager (the
// activity hub's, the dinosaur zone's or the universe zone's) to load the coloured object; the manager calls LoadData back once the object sits under `touchController`.
// The two switch buttons then trade the painting board for the AR camera view, CloseAR trades back,
// and LoadActivityScene leaves for the zone's menu with the activity's duration record.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/run.hpp"
#include "engine/core/static.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "zones/activity_unlock_manager.hpp"
#include "zones/dino_universe_zones.hpp"

namespace zones {

// Duration record of a painting scene left through its exit: (stageNo, 41).
inline constexpr int kPaintingSceneCloseEid = 41;
inline constexpr double kARSwitchHoldSeconds = 0.1;

class ARSwitchCore : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ImgTracker;  // the AR tracking anchor
  engine::Ref<engine::GameObject> camera_AR;
  engine::Ref<engine::GameObject> main_camera;
  engine::Ref<engine::GameObject> paintingBoard;   // the one object named "PaintingBoard"
  engine::Ref<engine::GameObject> touchController;  // its first child is the loaded object
  engine::Ref<engine::GameObject> UIMesh;           // the painting mode's interface
  engine::Ref<engine::GameObject> arUi;             // the AR mode's interface
  engine::Ref<engine::GameObject> loadingScreen;

  // Filled by LoadData.
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::GameObject> obj_children;
  std::vector<engine::Ref<engine::MeshRenderer>> obj_render;
  std::vector<engine::Ref<engine::BoxCollider>> box_collide;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skin_render;
  bool swich = true;  // never changes: both switch buttons always go to the AR view

  void LoadData();
  void PushButton();
  void PushButtonNonAR();
  void CloseAR();
  void LoadActivityScene();
  engine::Routine HoldForLoading();

 protected:
  explicit ARSwitchCore(std::string_view exitScene) : exitScene_(exitScene) {}
  // The bindings every switch class offers, under its own class name.
  template <class Switch>
  static void DescribeSwitch(engine::ClassBuilder<Switch>& c);

 private:
  void ResetPositions();
  std::string_view exitScene_;
};

template <class Switch>
void ARSwitchCore::DescribeSwitch(engine::ClassBuilder<Switch>& c) {
  using Call = void (Switch::*)();
  c.Name(std::string(Switch::kClassName))
      .Method("LoadData", static_cast<Call>(&ARSwitchCore::LoadData))
      .Method("PushButton", static_cast<Call>(&ARSwitchCore::PushButton))
      .Method("PushButtonNonAR", static_cast<Call>(&ARSwitchCore::PushButtonNonAR))
      .Method("CloseAR", static_cast<Call>(&ARSwitchCore::CloseAR))
      .Method("LoadActivityScene", static_cast<Call>(&ARSwitchCore::LoadActivityScene));
}

// The live instance of a class with a static `ins`, or nullptr with a warning that says what is
// missed for want of one.
template <class T>
T* LiveOrWarn(std::string_view missed) {
  auto* live = T::ins->Get();
  if (!live) engine::LogWarning("No live " + std::string(T::kClassName) + ": " + std::string(missed));
  return live;
}

// What a loader does once the object is placed: LoadData on the switch of that class that started last.
template <class Switch>
void CallLoadData() {
  if (auto* live = LiveOrWarn<Switch>("the loaded object is handed to no switch")) live->LoadData();
}

// One switch class: its own `ins`, its bindings, and at its start the call on the live `Manager`.
template <class Self, class Manager>
class ARSwitch : public ARSwitchCore {
 public:
  inline static engine::Static<engine::Ref<Self>> ins;  // the switch that started last

  const engine::ClassInfo& Class() const override { return engine::ClassOf<Self>(); }
  void Start() override {
    ins = static_cast<Self*>(this);
    if (auto* manager = LiveOrWarn<Manager>("the painting scene shows no object")) manager->LoadObj();
  }
  static void Describe(engine::ClassBuilder<Self>& c) { DescribeSwitch(c); }

 protected:
  using ARSwitchCore::ARSwitchCore;
};

}  // namespace zones

// The activity zone's switch.
class SwitchAR : public zones::ARSwitch<SwitchAR, ActivityUnlockManager> {
 public:
  static constexpr std::string_view kClassName = "SwitchAR";
  SwitchAR();
};

// The dinosaur zone's switch.
class SwitchARDino : public zones::ARSwitch<SwitchARDino, JurassicManager> {
 public:
  static constexpr std::string_view kClassName = "SwitchARDino";
  SwitchARDino();
};

// Every other zone's switch.
class SwitchARUniverse : public zones::ARSwitch<SwitchARUniverse, UniverseManager> {
 public:
  static constexpr std::string_view kClassName = "SwitchARUniverse";
  SwitchARUniverse();
};
