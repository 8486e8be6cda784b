#pragma once
// Object trees that app code builds on demand (list rows, popups): a named builder fills in a
// fresh root each time the run instantiates the template.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/game_object.hpp"

namespace engine {

using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
 public:
  // Registering a name again replaces its builder.
  void Register(std::string name, TemplateBuilder build);
  const TemplateBuilder* Find(const std::string& name) const;

 private:
  std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

// Put on the root of every instantiated tree, so a copy of that tree can be built again.
class TemplateOrigin : public Component {
 public:
  std::string templateName;
  bool bundled = false;  // one of the build list's bundled templates, not the run's
};

}  // namespace engine
