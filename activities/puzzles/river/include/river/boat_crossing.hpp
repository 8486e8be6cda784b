#pragma once
// The boat's crossing, the same in every level: turn to face the bank it makes for, move there at
// `speed`, flip `reachedPoint` on arrival. Each boat class has its own `reachedPoint`.
#include "engine/core/behaviour.hpp"
#include "engine/core/run.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/game_object.hpp"
#include "river/rules.hpp"

namespace River {

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
class BoatCrossing : public engine::Script<T> {
 public:
  // False at the start bank and on the way from it; true from the far bank's arrival until back.
  inline static engine::Static<bool> reachedPoint{false};

  int speed = 8;
  // The mooring points and the speed are in the river's own frame (the boat's parent; the world
  // in the 2-D levels), so that a river placed, turned and scaled in the room crosses as on the
  // screen.
  engine::Vector3 startPoint, target;
  bool move = false, rotating = false, rotating2 = false;
  engine::Ref<engine::GameObject> blocker1, blocker2;

  void Move() { move = true; }

  void Update() override {
    const float dt = static_cast<float>(engine::time().deltaTime);
    auto& t = this->transform();
    if (move) {
      const engine::Vector3 goal = *reachedPoint ? startPoint : target;
      t.SetLocalPosition(engine::Vector3::MoveTowards(t.localPosition(), goal, static_cast<float>(speed) * dt));
      if (t.localPosition() == goal) {
        move = false;
        *reachedPoint = !*reachedPoint;
        Arrived();
      }
    }
    if (rotating) {
      rotating = !TurnTowards(kFacingFar, dt);
    } else if (rotating2) {
      rotating2 = !TurnTowards(kFacingStart, dt);
    }
  }

 protected:
  // Covers the bank being left and starts the turn; the boat moves off 0.7 s later.
  void Depart() {
    const bool fromStart = !*reachedPoint;
    Show(blocker1, fromStart);
    Show(blocker2, !fromStart);
    (fromStart ? rotating : rotating2) = true;
    this->Invoke("Move", static_cast<float>(kDepartDelay));
  }
  void ResetCrossing() {
    move = rotating = rotating2 = false;
    *reachedPoint = false;
  }
  // After `reachedPoint` has flipped: the level's hold flag, boat blocker and checks.
  virtual void Arrived() = 0;

  static void DescribeCrossing(engine::ClassBuilder<T>& c) {
    c.Method("Move", static_cast<void (T::*)()>(&BoatCrossing::Move));
  }

 private:
  bool TurnTowards(engine::Vector3 goal, float dt) {
    auto& t = this->transform();
    const TurnStep step = Turn(t.localEulerAngles(), goal, dt);
    t.SetLocalEulerAngles(step.angles);
    return step.done;
  }
};

}  // namespace River
