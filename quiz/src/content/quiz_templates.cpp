/*
 * Registers a template under a path not yet taken and names its objects after the path's last
 * part.
 */
#include "quiz/content/quiz_templates.hpp"

#include "engine/core/run.hpp"

namespace PictureQuiz {

void RegisterQuizTemplate(const std::string& path, engine::TemplateBuilder build) {
  auto& run = engine::run();
  if (run.templates().Find(path)) return;
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  run.RegisterTemplate(path, [build = std::move(build), shortName = path.substr(path.rfind('/') + 1)](engine::GameObject& root) {
    root.name = shortName;
    build(root);
  });
}

}  // namespace PictureQuiz
