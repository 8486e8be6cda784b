/*
 * Creates objects in a scene and keeps the build's lists of scene and template builders. BuildList
 * holds numbered scenes in slots that may be empty, and bundled scenes and templates apart from
 * them, by name.
 */
#include "engine/scene/scene.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/core/run.hpp"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> live;
  for (auto* root : roots_)
    if (root->Alive()) live.push_back(root);
  return live;
}

GameObject& Scene::CreateObject(std::string name) { return Run::Current().CreateObject(std::move(name), this); }

GameObject& Scene::CreateObject(std::string name, GameObject& parent) {
  auto& object = CreateObject(std::move(name));
  // The parent may belong to another scene; SetParent then moves the new object there.
  object.transform().SetParent(&parent.transform());
  return object;
}

void BuildList::Add(int index, std::string name, SceneBuilder build) {
  if (index < 0) return;
  // Slots skipped over stay empty: a first Add at 3 makes four slots, with 0 to 2 unset.
  if (static_cast<std::size_t>(index) >= entries_.size()) entries_.resize(static_cast<std::size_t>(index) + 1);
  auto& entry = entries_[static_cast<std::size_t>(index)];
  // A different name in a taken slot is noted as a clash, but the later scene still replaces the
  // earlier one. This must come before name is moved.
  if (entry && entry->name != name) clashes_.push_back(std::to_string(index) + ": " + entry->name + " <- " + name);
  entry = SceneEntry{std::move(name), std::move(build)};
}

// The pointer leads into entries_, so a later Add may leave it dangling.
const SceneEntry* BuildList::At(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
  const auto& e = entries_[static_cast<std::size_t>(index)];
  return e ? &*e : nullptr;
}

std::optional<int> BuildList::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i] && entries_[i]->name == name) return static_cast<int>(i);
  return std::nullopt;
}

void BuildList::AddBundled(std::string name, SceneBuilder build) {
  bundled_.push_back(SceneEntry{std::move(name), std::move(build)});
}

const SceneBuilder* BuildList::Bundled(const std::string& name) const {
  // If a name was added twice, the first builder wins, unlike in Add.
  for (auto& e : bundled_)
    if (e.name == name) return &e.build;
  return nullptr;
}

void BuildList::AddBundledTemplate(std::string name, TemplateBuilder build) {
  bundledTemplates_.Register(std::move(name), std::move(build));
}

const TemplateBuilder* BuildList::BundledTemplate(const std::string& name) const { return bundledTemplates_.Find(name); }

}  // namespace engine
