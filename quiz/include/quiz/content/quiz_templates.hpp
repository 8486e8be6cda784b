#pragma once
// The quiz's object templates are registered on the run by path ("Prefabs/Husk"), each once.
#include <string>

#include "engine/scene/templates.hpp"

namespace PictureQuiz {

// A template's root is named after its last path part ("Prefabs/Gallery" → "Gallery"), so paths
// below it read as the scene's do. A path already registered on this run is left as it is.
void RegisterQuizTemplate(const std::string& path, engine::TemplateBuilder build);

}  // namespace PictureQuiz
