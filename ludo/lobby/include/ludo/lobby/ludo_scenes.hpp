#pragma once
// The Ludo bundle's scenes: the entry scene "Ludo" (the persistent service objects, the splash
// and the sign-in dialogs), the lobby "MenuScene" and the table "GameScene", which until the
// table is built only tells the room it is ready and offers the way out.
#include "engine/core/behaviour.hpp"
#include "engine/scene/scene.hpp"

namespace ludomultiplayer {

void BuildLudoEntryScene(engine::Scene& scene);
void BuildLudoMenuScene(engine::Scene& scene);
void BuildLudoTableScene(engine::Scene& scene);
void AddLudoScenes(engine::BuildList& list);

// The table's stand-in: ready to play (event 179) as the table scene starts.
class TableStandIn : public engine::Script<TableStandIn> {
 public:
  void Start() override;
  static void Describe(engine::ClassBuilder<TableStandIn>& c) { c.Name("TableStandIn"); }
};

}  // namespace ludomultiplayer
