// The painting screen's small controls: swatches, the pencil strip and the target-sheet button.
#include <string>

#include "activities/colouring/button_script.hpp"
#include "activities/colouring/color_pad_anim_manager.hpp"
#include "activities/colouring/save_target_sheet.hpp"
#include "engine/core/run.hpp"
#include "shell/branch_events.hpp"
#include "shell/data_tracking.hpp"

namespace {
constexpr int kTargetSheetEid = 36;

std::string PositionText(engine::Vector3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

// On release the button goes back to the uniform size in currentScale, but only when the click
// animation is in use.
void ButtonScript::OnPointerUp(const engine::PointerEventData&) {
  if (useAnimationClick) transform().SetLocalScale({currentScale, currentScale, currentScale});
}

namespace ColorPad {

void AnimManager::Start() {
  if (defaultPencil) defaultPencil->Play("OnClick");
}

// Plays "Re" on the pencils other than pencilNo whose local x is still below kSlidOutX; those at
// or past it are left alone.
void AnimManager::AnimationCheck(int pencilNo) {
  for (std::size_t i = 0; i < pencilImage.size(); ++i) {
    // Empty slots are skipped. A number outside the list matches no pencil, so then every pencil
    // is checked.
    if (static_cast<int>(i) == pencilNo || !pencilImage[i]) continue;
    const auto position = pencilImage[i]->transform().localPosition();
    engine::Log("Position" + PositionText(position));
    if (position.x >= kSlidOutX) continue;
    engine::Log("find:" + pencilImage[i]->name);
    if (auto* animator = pencilImage[i]->GetComponent<engine::Animator>()) animator->Play("Re");
  }
}

void AnimManager::DisableAnimation() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

}  // namespace ColorPad

// Each report is skipped when its receiver is not live; GetTexture runs in either case, after
// both.
void SaveTargetSheet::SaveImage() {
  if (auto* branch = BranchEvents::instance->Get()) branch->TargetSheetDownload();
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(0, kTargetSheetEid);
  GetTexture();
}
