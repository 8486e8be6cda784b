#pragma once
// The object templates of the reveal modes, from the quiz's built-in "Prefabs", and the overlay
// the erasure levels show. Their looks are resource data; what the modes read is built here.
#include <string_view>

#include "engine/scene/game_object.hpp"

namespace PictureQuiz {

inline constexpr std::string_view kPuffTemplate = "Prefabs/Puff";
inline constexpr std::string_view kPlankTemplate = "Prefabs/Plank";
inline constexpr std::string_view kAimTemplate = "Prefabs/Aim";
inline constexpr std::string_view kHuskTemplate = "Prefabs/Husk";
inline constexpr std::string_view kSpatulaTemplate = "Prefabs/Spatula";

// Registers the five templates on the current run (once a run).
void RegisterRevealTemplates();

// The "erasureCanvas" overlay under `parent`, hidden until an erasure level shows it.
engine::GameObject& AddErasureCanvas(engine::GameObject& parent);

}  // namespace PictureQuiz
