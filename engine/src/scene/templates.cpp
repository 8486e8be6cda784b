#include "engine/scene/templates.hpp"

#include <stdexcept>

#include "engine/core/run.hpp"

namespace engine {

void Templates::Register(std::string name, TemplateBuilder build) { builders_[std::move(name)] = std::move(build); }

const TemplateBuilder* Templates::Find(const std::string& name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

void Run::RegisterTemplate(std::string name, TemplateBuilder build) { templates_.Register(std::move(name), std::move(build)); }

GameObject& Run::Instantiate(const std::string& templateName, Transform* parent) {
  const TemplateBuilder* found = templates_.Find(templateName);
  if (!found) throw std::invalid_argument("Unknown template '" + templateName + "'");
  return BuildTemplate(templateName, *found, false, parent);
}

GameObject* Run::InstantiateBundled(const std::string& templateName, Transform* parent) {
  const TemplateBuilder* found = config_.build->BundledTemplate(templateName);
  return found ? &BuildTemplate(templateName, *found, true, parent) : nullptr;
}

GameObject& Run::BuildTemplate(const std::string& templateName, const TemplateBuilder& found, bool bundled,
                               Transform* parent) {
  // A copy: the builder may register templates itself, which could move the stored one.
  const TemplateBuilder build = found;
  const std::uint64_t firstSequence = nextSequence_;
  GameObject& root = CreateObject(templateName, parent ? &parent->gameObject().scene() : nullptr);
  ++building_;
  try {
    if (parent) root.transform().SetParent(parent);
    auto& origin = root.AddComponent<TemplateOrigin>();
    origin.templateName = templateName;
    origin.bundled = bundled;
    if (build) build(root);
  } catch (...) {
    --building_;
    // Nothing of a half-built tree has run yet, so it leaves without callbacks.
    DestroyObjectNow(root, false);
    throw;
  }
  --building_;
  // Inside a scene builder the scene awakens the tree with the rest of the scene.
  if (building_ > 0) return root;
  std::vector<Ref<Behaviour>> built;
  for (auto* b : builtBehaviours_)
    if (b->sequence_ >= firstSequence) built.emplace_back(b);
  std::erase_if(builtBehaviours_, [&](Behaviour* b) { return b->sequence_ >= firstSequence; });
  for (auto& b : built)
    if (b && b->gameObject().activeInHierarchy()) Awaken(*b);
  return root;
}

GameObject& Run::Instantiate(const GameObject& original, Transform* parent) {
  const auto* origin = original.GetComponent<TemplateOrigin>();
  if (!origin) throw std::invalid_argument("'" + original.name + "' was not built from a template, so it cannot be copied");
  const std::string templateName = origin->templateName;  // the builder may destroy the original
  if (!origin->bundled) return Instantiate(templateName, parent);
  // A copy of an object that a bundle made needs no loaded bundle: the first copy needed one.
  return BuildTemplate(templateName, *config_.build->BundledTemplate(templateName), true, parent);
}

}  // namespace engine
