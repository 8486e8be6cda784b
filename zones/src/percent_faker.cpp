/*
 * Counts a percentage upward in random steps that measure no real progress. The bundle loader's
 * hook calls addCent on the live instance, and OnEnable starts the count again from zero.
 */
#include "zones/percent_faker.hpp"

#include <cmath>
#include <string>

#include "engine/core/run.hpp"
#include "shell/asset_bundle_manager.hpp"

void PercentFaker::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    if (*instance != this) engine::run().Destroy(*this);
    return;
  }
  *AssetBundleManager::percentFakerAddCent = [] {
    if (auto* live = instance->Get()) live->addCent();
  };
}

void PercentFaker::OnEnable() {
  percent = gameObject().GetComponent<engine::Text>();
  pcent = 0;
}

// The loader's hook lives as long as the instance that filled it.
void PercentFaker::OnDestroy() {
  if (*instance == this) *AssetBundleManager::percentFakerAddCent = nullptr;
}

void PercentFaker::addCent() {
  const char* message = kAlmostThere;
  // The ceiling is tested before the step, so the last step may pass it; after that the number
  // stays and the message changes.
  if (pcent < kCeiling) {
    pcent += engine::run().random().Range(kMinStep, kMaxStep);
    if (percent) percent->text = std::to_string(static_cast<int>(std::floor(pcent))) + "%";
    message = kPatience;
  }
  if (pcent_Txt) pcent_Txt->text = message;
}
