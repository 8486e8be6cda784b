#pragma once
// The item scenes of the zones and the animal and hero-monument stages, built from the content
// table. Every object a behaviour's field holds is named as that field, list entries as the
// field and the index ("audioSource2"), all below the scene's root:
//   ARCamera, rayCastMgr            the AR camera and the raycast service (AR form only)
//   <placer class>                  the placer ("TapToDrop"; AR form only)
//   placementIndicator              the marker (AR form only)
//   dropObject/resetObject0/objects0  the model, its outer object and the animated model
//   noScan, scan                    the hint and the controls group (scan/infoButton, ...)
//   infoPanel/infoTitle|infoBody, dykPanel/dykTitle|dykBody
//   audioSource0 .. audioSource5    the viewer's sources
//   <viewer class>                  the viewer ("SimpleObjectHandler")
#include <string_view>

#include "activities/placement/item_content.hpp"
#include "engine/core/behaviour.hpp"

namespace placement {

// The item's content below `root`, the scene's root (which carries the scene's exit).
void BuildItemScene(engine::GameObject& root, const ItemContent& item, bool ar);
// An animal stage: placed by TapToDropJS, viewed by SimpleObjectHandler.
void BuildAnimalStage(engine::GameObject& root, std::string_view stage);
// A hero-monument stage: placed by TapToDropBrakko, presented by BrakkoObjectHandler; the
// hero group ("Group") also voices its entry through GroupListener.
void BuildMonumentStage(engine::GameObject& root, std::string_view stage);

}  // namespace placement

// The non-AR form has no placer: this tells the viewer at start what a placement would.
class NonARStarter : public engine::Script<NonARStarter> {
 public:
  void Start() override;
  static void Describe(engine::ClassBuilder<NonARStarter>& c) { c.Name("NonARStarter").Order(100); }
};
