#pragma once
// Rates a finished level by its moves when the completion panel shows: at most `starValues[0]`
// moves give three stars, at most `starValues[1]` two, more one.
#include <array>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

namespace PuzzleImage {

class StarsManager : public engine::Script<StarsManager> {
 public:
  std::vector<int> starValues;
  std::array<engine::Ref<engine::GameObject>, 3> stars;
  engine::Ref<engine::Text> starsText;

  void OnEnable() override;

  // The stars `moves` earn against two limits.
  static int StarsFor(int moves, int threeStars, int twoStars);

  static void Describe(engine::ClassBuilder<StarsManager>& c) { c.Name("StarsManager"); }
};

}  // namespace PuzzleImage
