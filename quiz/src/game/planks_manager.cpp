/*
 * Covers the picture with a square grid of planks that the player removes one by one for coins.
 * Depending on disableAiming, a plank is either pressed directly or shot with a moving aim that
 * the host's action button starts and fires. Both ways end in HitPlank, which checks the coins,
 * hides the plank's image and reports the opened numbers to the host. A plank's number is its
 * position in the planks list, and its disabled image is what marks it as opened, so saved games
 * and hits share one numbering.
 */
#include "quiz/game/planks_manager.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/run.hpp"
#include "engine/input/input.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "quiz/content/assets.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/game/aim.hpp"
#include "quiz/game/reveal_templates.hpp"

namespace PictureQuiz {
namespace {

constexpr float kBoundsInset = 0.05f;
// Extra size on each plank's collider, so neighbours overlap and no gap is left between them to
// shoot through.
constexpr float kColliderMargin = 5;
// Longer than the puff needs: its template emits for 0.4 seconds and each particle lives 0.8, so
// the last one is gone after about 1.2.
constexpr double kPuffSeconds = 2;
constexpr int kDefaultLayerMask = 1 << 0;

}  // namespace

void PlanksManager::Describe(engine::ClassBuilder<PlanksManager>& c) {
  c.Name("PlanksManager")
      .Method("HitPlank", &PlanksManager::HitPlank)
      .Method("HandleAimButton", &PlanksManager::HandleAimButton)
      .Method("StartAiming", &PlanksManager::StartAiming)
      .Method("Shoot", &PlanksManager::Shoot)
      .Method("StopAiming", &PlanksManager::StopAiming)
      .Method("PlankOpened", &PlanksManager::PlankOpened);
}

void PlanksManager::OnStart(std::shared_ptr<RevealModeHost> host, const GameSettings& settings) {
  host_ = std::move(host);
  RegisterRevealTemplates();
  puffPrefab = engine::Resources::Load<engine::ObjectTemplate>(kPuffTemplate);
  plankPrefab = engine::Resources::Load<engine::ObjectTemplate>(kPlankTemplate);
  aimPrefab = engine::Resources::Load<engine::ObjectTemplate>(kAimTemplate);
  disableAiming = settings.disableAiming;
  // At least 1, because BuildPlanks divides the sides by this number.
  gridSize = std::max(settings.gridSize, 1);
  aimSpeed = settings.aimSpeed;
  taskImage = gameObject().GetComponent<engine::Image>();
  boundsBox = gameObject().GetComponent<engine::BoxCollider2D>();

  // Only aiming needs the action button. Without it the planks take the presses themselves.
  if (!disableAiming) {
    host_->TakeOverAction(Hint::plank, [self = engine::Ref<PlanksManager>(*this)] {
      if (auto* manager = self.Get()) manager->HandleAimButton();
    });
  }
  // The planks must exist before the saved numbers are applied, since those index into the list.
  BuildPlanks();

  const int count = gridSize * gridSize;
  for (int number : host_->SavedState().openedPlanks) {
    // A stored number off this grid (or twice over) names no plank: it is left out.
    if (number < 0 || number >= count || std::find(planksOppened.begin(), planksOppened.end(), number) != planksOppened.end()) continue;
    // Restoring only hides the image: no coins, sound or puff, and no event to the host.
    if (auto* plank = planks[static_cast<std::size_t>(number)].Get())
      if (auto* image = plank->GetComponent<engine::Image>()) image->enabled = false;
    planksOppened.push_back(number);
  }
  StartCoroutine(Readiness());
}

void PlanksManager::BuildPlanks() {
  if (auto* box = boundsBox.Get()) {
    sideX = box->size().x;
    sideY = box->size().y;
  }
  // One cell is an equal share of the box: a 600 by 400 box with gridSize 4 gives cells of 150 by
  // 100.
  const engine::Vector2 cell{sideX / static_cast<float>(gridSize), sideY / static_cast<float>(gridSize)};
  auto* grid = gameObject().GetComponent<engine::GridLayoutGroup>();
  if (grid) {
    grid->cellSize = cell;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = gridSize;
  }
  if (!plankPrefab) return;
  for (int number = 0; number < gridSize * gridSize; ++number) {
    auto& plank = engine::run().Instantiate(plankPrefab->name, &transform());
    // A cell 150 wide gets a collider 155 wide, reaching 2.5 into each neighbour. PlankAt settles
    // such overlaps by distance.
    plank.AddComponent<engine::BoxCollider2D>().SetSize({cell.x + kColliderMargin, cell.y + kColliderMargin});
    if (auto* button = plank.GetComponent<engine::Button>()) {
      // The number is captured by value, so each button keeps its own after the loop has moved on.
      button->AddListener([self = engine::Ref<PlanksManager>(*this), number] {
        if (auto* manager = self.Get()) manager->HitPlank(number);
      });
      // While aiming is on, the buttons are dead and the images let the pointer through, so a
      // plank cannot be opened by pressing it.
      button->interactable = disableAiming;
    }
    if (auto* image = plank.GetComponent<engine::Image>()) image->raycastTarget = disableAiming;
    planks.emplace_back(plank);
  }
  // Laid out once, after the last plank has been added.
  if (grid) grid->Apply();
}

engine::Routine PlanksManager::Readiness() {
  while (!host_->IsImageReady()) co_await engine::NextFrame{};
  // The corners in world space are read only after the image is ready. HandleAimButton waits for
  // the same condition before it lets an aim start.
  if (auto* box = boundsBox.Get()) {
    const auto bounds = box->bounds();
    // leftBounds is the lower left corner and rightBounds the upper right one, both drawn in
    // slightly so that the aim stays inside the edge.
    leftBounds = {bounds.min().x + kBoundsInset, bounds.min().y + kBoundsInset};
    rightBounds = {bounds.max().x - kBoundsInset, bounds.max().y - kBoundsInset};
  }
  if (!disableAiming)
    if (auto* icon = host_->Controls().actionIcon.Get()) host_->TryToEducate("education_aim_button", icon->transform());
}

void PlanksManager::HandleAimButton() {
  if (!host_ || !host_->OptionsAllowAction() || !host_->IsImageReady()) return;
  // The one button has two meanings: the first press starts the aim, the next one fires it.
  if (isAiming) Shoot();
  else StartAiming();
}

void PlanksManager::StartAiming() {
  if (!aimPrefab) return;
  Utils::PlaySound("startAim");
  isAiming = true;
  auto& aim = engine::run().Instantiate(aimPrefab->name, transform().parent());
  // The aim starts at a random spot along the bottom edge, and Aim moves it from there between the
  // two corners.
  const float x = engine::run().random().Range(leftBounds.x, rightBounds.x);
  aim.transform().SetPosition({x, leftBounds.y, transform().position().z});
  if (auto* mover = aim.GetComponent<Aim>()) mover->OnStart(leftBounds, rightBounds, aimSpeed);
  aimGo = aim;
  SetIconLooping(true);
}

// Ends the aim and hits the plank under it. The position has to be read before the aim object is
// destroyed.
void PlanksManager::Shoot() {
  isAiming = false;
  if (auto* aim = aimGo.Get()) {
    const auto at = aim->transform().position();
    // Nothing under the aim: nothing is hit and nothing is charged.
    if (const int number = PlankAt({at.x, at.y}); number >= 0) HitPlank(number);
    engine::run().Destroy(*aim);
  }
  aimGo = {};
  SetIconLooping(false);
}

// Drops the aim without a shot, so nothing is charged. Update calls it on Escape.
void PlanksManager::StopAiming() {
  isAiming = false;
  if (auto* aim = aimGo.Get()) engine::run().Destroy(*aim);
  aimGo = {};
  SetIconLooping(false);
}

void PlanksManager::Update() {
  if (isAiming && engine::run().input().GetKeyDown(engine::KeyCode::Escape)) StopAiming();
}

// False as well for a number outside the list and for a plank that no longer exists.
bool PlanksManager::PlankOpened(int number) {
  if (number < 0 || number >= static_cast<int>(planks.size())) return false;
  const auto* plank = planks[static_cast<std::size_t>(number)].Get();
  const auto* image = plank ? plank->GetComponent<engine::Image>() : nullptr;
  return image && !image->enabled;
}

// Returns the number of the plank under the point, or -1 if there is none. Where enlarged
// colliders overlap, the plank whose centre is nearest wins.
int PlanksManager::PlankAt(engine::Vector2 point) const {
  int found = -1;
  float nearest = std::numeric_limits<float>::infinity();
  for (auto* collider : engine::run().physics2d().OverlapPointAll(point, kDefaultLayerMask)) {
    // The point can also lie in colliders that are not planks, such as boundsBox on this object;
    // those are skipped.
    const auto plank = std::find_if(planks.begin(), planks.end(), [&](const auto& p) { return p.Get() == &collider->gameObject(); });
    if (plank == planks.end()) continue;
    const auto centre = collider->bounds().center;
    const float distance = (engine::Vector2{centre.x, centre.y} - point).magnitude();
    // A strict comparison, so at equal distances the collider found first is kept.
    if (distance < nearest) {
      nearest = distance;
      found = static_cast<int>(plank - planks.begin());
    }
  }
  return found;
}

void PlanksManager::SetIconLooping(bool looping) {
  if (!host_) return;
  if (auto* icon = host_->Controls().actionIcon.Get())
    if (auto* animator = icon->GetComponent<engine::Animator>()) animator->SetBool("isLooping", looping);
}

// Reached both from a plank's own button and from Shoot. The coin check comes first, so without
// enough coins there is no effect, sound or event.
void PlanksManager::HitPlank(int number) {
  if (!host_ || number < 0 || number >= static_cast<int>(planks.size())) return;
  if (!host_->EnoughCoinsForHint(Hint::plank, true)) return;
  auto* plank = planks[static_cast<std::size_t>(number)].Get();
  auto* image = plank ? plank->GetComponent<engine::Image>() : nullptr;
  // A plank that is already open counts as a miss. It is not added again, which keeps
  // planksOppened free of duplicates.
  if (image && image->enabled) {
    image->enabled = false;
    planksOppened.push_back(number);
    if (puffPrefab) {
      auto& puff = engine::run().Instantiate(puffPrefab->name, &transform());
      puff.transform().SetPosition(plank->transform().position());
      for (auto* effect : puff.GetComponentsInChildren<engine::ParticleSystem>()) {
        effect->startColor = host_->LevelColor();
        effect->Play();
      }
      // The delayed destroy lets the particles play out before the object goes.
      engine::run().Destroy(puff, kPuffSeconds);
    }
    Utils::PlaySound("shot");
  } else {
    Utils::PlaySound("miss");
  }
  // Kept as the game has it: a miss costs the price too.
  host_->HintEvent(Hint::plank, planksOppened);
}

}  // namespace PictureQuiz
