#pragma once
// Tap-to-place on a floor plane: the placer looks for a plane under the screen's centre, shows a
// marker there and puts the item's model down at the first new touch, upright and facing the way
// the camera looks. The six placers share one core and differ only by a row of kPlacerVariants.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/audio.hpp"
#include "platform/ar_planes.hpp"

namespace placement {

// What a placer tells the scene's viewer when it puts the model down.
enum class ViewerCall {
  None,
  // SimpleObjectHandler: isScanned, SetInfo(0), SetDYK()
  SimpleInfo,
  // SimpleObjectHandler: isScanned, and the placer's own buttons shown
  SimpleScannedShowButtons,
  // BrakkoObjectHandler: isScanned, SetInfo(0)
  BrakkoInfo,
};

struct PlacerVariant {
  std::string_view className;
  ViewerCall atPlacement;
  bool sceneAnalytics;    // once per scene: tracking (stage, 55), push tag 4, attribution event
  bool clearsAnimAudio;   // reset takes the model's animation sound away
  bool startsAtOrigin;    // start-up moves the model to the world origin
  bool restartsOnEnable;  // enabling the object runs the whole start-up again
};

inline constexpr PlacerVariant kPlacerVariants[] = {
    {"TapToDrop", ViewerCall::SimpleInfo, true, true, false, false},
    {"TapToDropActivity", ViewerCall::None, false, false, true, true},
    {"TapToDropBrakko", ViewerCall::BrakkoInfo, false, true, false, false},
    {"TapToDropJS", ViewerCall::SimpleScannedShowButtons, false, true, false, false},
    {"TapToDropJurassic", ViewerCall::None, false, true, false, false},
    {"TapToDropUniverse", ViewerCall::None, false, true, false, false},
};

constexpr const PlacerVariant& Variant(std::string_view className) {
  for (const auto& v : kPlacerVariants)
    if (v.className == className) return v;
  return kPlacerVariants[0];
}

// The placement's turn: along the camera's forward laid flat, world up as up. A camera looking
// straight up or down has no flat forward; then the last turn stays, so no NaN reaches the model.
engine::Quaternion FlatFacing(engine::Vector3 cameraForward, engine::Quaternion last);

class PlacerCore : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> dropObject;
  engine::Ref<engine::GameObject> placementIndicator;
  engine::Ref<platform::ARRaycastManager> rayCastMgr;
  platform::Pose placementPose;
  bool placementPoseIsValid = false;
  bool placePlacement = true;
  engine::Ref<engine::GameObject> noScan;
  engine::Ref<engine::GameObject> scan;
  engine::Ref<engine::AudioSource> animAudio;  // not used by TapToDropActivity
  bool firstScan = false;                      // TapToDrop only
  std::vector<engine::Ref<engine::GameObject>> buttons;  // TapToDropJS only

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void ResetObject();

  void UpdatePlacementPose();
  void UpdatePlacementIndicator();
  void PlaceObject();

  const PlacerVariant& variant() const { return variant_; }

 protected:
  explicit PlacerCore(const PlacerVariant& variant) : variant_(variant) {}

  template <class T>
  static void DescribePlacer(engine::ClassBuilder<T>& c) {
    c.Name(std::string(T::kVariant.className))
        .Method("ResetObject", static_cast<void (T::*)()>(&PlacerCore::ResetObject));
  }

 private:
  void Initialise();
  void TellViewer();
  void ReportFirstPlacement();
  const PlacerVariant& variant_;
};

template <class T>
class Placer : public PlacerCore {
 public:
  const engine::ClassInfo& Class() const override { return engine::ClassOf<T>(); }

 protected:
  Placer() : PlacerCore(T::kVariant) {}
};

}  // namespace placement

// The six placers, each its row of the variant table.
class TapToDrop : public placement::Placer<TapToDrop> {
 public:
  static constexpr const placement::PlacerVariant& kVariant = placement::Variant("TapToDrop");
  static void Describe(engine::ClassBuilder<TapToDrop>& c) { DescribePlacer(c); }
};
class TapToDropActivity : public placement::Placer<TapToDropActivity> {
 public:
  static constexpr const placement::PlacerVariant& kVariant = placement::Variant("TapToDropActivity");
  static void Describe(engine::ClassBuilder<TapToDropActivity>& c) { DescribePlacer(c); }
};
class TapToDropBrakko : public placement::Placer<TapToDropBrakko> {
 public:
  static constexpr const placement::PlacerVariant& kVariant = placement::Variant("TapToDropBrakko");
  static void Describe(engine::ClassBuilder<TapToDropBrakko>& c) { DescribePlacer(c); }
};
class TapToDropJS : public placement::Placer<TapToDropJS> {
 public:
  static constexpr const placement::PlacerVariant& kVariant = placement::Variant("TapToDropJS");
  static void Describe(engine::ClassBuilder<TapToDropJS>& c) { DescribePlacer(c); }
};
class TapToDropJurassic : public placement::Placer<TapToDropJurassic> {
 public:
  static constexpr const placement::PlacerVariant& kVariant = placement::Variant("TapToDropJurassic");
  static void Describe(engine::ClassBuilder<TapToDropJurassic>& c) { DescribePlacer(c); }
};
class TapToDropUniverse : public placement::Placer<TapToDropUniverse> {
 public:
  static constexpr const placement::PlacerVariant& kVariant = placement::Variant("TapToDropUniverse");
  static void Describe(engine::ClassBuilder<TapToDropUniverse>& c) { DescribePlacer(c); }
};
