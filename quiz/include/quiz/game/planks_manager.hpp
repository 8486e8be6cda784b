#pragma once
// The planks reveal mode: a square grid of planks over the picture, one knocked off per paid
// shot, aimed with a wandering aim or, with aiming disabled, tapped.
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/game/reveal_mode_host.hpp"

namespace PictureQuiz {

struct GameSettings;

class PlanksManager : public engine::Script<PlanksManager> {
 public:
  static void Describe(engine::ClassBuilder<PlanksManager>& c);

  std::shared_ptr<engine::ObjectTemplate> puffPrefab, plankPrefab, aimPrefab;
  int gridSize = 0;
  bool disableAiming = false;
  float aimSpeed = 0;
  engine::Ref<engine::Image> taskImage;
  std::vector<engine::Ref<engine::GameObject>> planks;  // row by row from the top left, numbered from 0
  std::vector<int> planksOppened;
  engine::Vector2 leftBounds, rightBounds;
  engine::Ref<engine::GameObject> aimGo;
  bool isAiming = false;
  engine::Ref<engine::BoxCollider2D> boundsBox;
  float sideX = 0, sideY = 0;

  // Set-up with the category's saved state; the picture and its box are on this object.
  void OnStart(std::shared_ptr<RevealModeHost> host, const GameSettings& settings);
  void HitPlank(int number);
  void HandleAimButton();
  void StartAiming();
  void Shoot();
  void StopAiming();
  void Update() override;
  // Bound for scripts: whether plank `number` has been knocked off.
  bool PlankOpened(int number);

 private:
  void BuildPlanks();
  engine::Routine Readiness();
  void SetIconLooping(bool looping);
  // The plank whose collider is under `point` (the nearest centre where neighbours overlap); -1 for none.
  int PlankAt(engine::Vector2 point) const;

  std::shared_ptr<RevealModeHost> host_;
};

}  // namespace PictureQuiz
