#pragma once
// The photo controls that only share: the activity zone's AR views (ActivityTakeScreenshot) and the
// hero stages (BrakkoTakeScreenshot). They differ only in their tracking event.
#include <string>
#include <string_view>

#include "activities/photos/photo_control.hpp"

namespace ProofOfConcept {

template <class Self, int kEid>
class SharingPhotoControl : public PhotoControl {
 public:
  const engine::ClassInfo& Class() const override { return engine::ClassOf<Self>(); }
  void Take() {
    CheckStoragePermission();
    Report(kEid, false);
    StartCoroutine(ShootAndShare(false));
  }
  static void Describe(engine::ClassBuilder<Self>& c) {
    c.Name(std::string(Self::kClassName)).Method("Take", static_cast<void (Self::*)()>(&Self::Take));
  }
};

class ActivityTakeScreenshot : public SharingPhotoControl<ActivityTakeScreenshot, 39> {
 public:
  static constexpr std::string_view kClassName = "ActivityTakeScreenshot";
};

class BrakkoTakeScreenshot : public SharingPhotoControl<BrakkoTakeScreenshot, 30> {
 public:
  static constexpr std::string_view kClassName = "BrakkoTakeScreenshot";
};

}  // namespace ProofOfConcept
