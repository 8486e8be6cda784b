/*
 * Holds a process-wide registry of makers by path, each tagged with the type it makes, and finds
 * object templates in the current run. Adding a path again replaces its entry and gives it a new
 * revision, by which a caller can tell that it changed.
 */
#include "engine/scene/resources.hpp"

#include <map>

#include "engine/core/run.hpp"

namespace engine {
namespace {

struct Entry {
  std::type_index type;
  Resources::Maker make;
  std::uint64_t revision;
};

std::map<std::string, Entry, std::less<>>& Registry() {
  static std::map<std::string, Entry, std::less<>> registry;
  return registry;
}

}  // namespace

void Resources::Add(std::string path, std::type_index type, Maker make) {
  // One count for all paths, starting at 1, which leaves 0 for Revision to mean not registered.
  static std::uint64_t lastRevision = 0;
  Registry().insert_or_assign(std::move(path), Entry{type, std::move(make), ++lastRevision});
}

std::shared_ptr<void> Resources::Make(std::string_view path, std::type_index type) {
  const auto& registry = Registry();
  const auto it = registry.find(path);
  // The result is a void pointer, so a mismatched type must stop here.
  if (it == registry.end() || it->second.type != type) return nullptr;
  return it->second.make();
}

std::uint64_t Resources::Revision(std::string_view path) {
  const auto& registry = Registry();
  const auto it = registry.find(path);
  return it == registry.end() ? 0 : it->second.revision;
}

std::shared_ptr<ObjectTemplate> Resources::FindTemplate(std::string_view path) {
  Run* run = Run::CurrentOrNull();
  if (!run || !run->templates().Find(std::string(path))) return nullptr;
  return std::make_shared<ObjectTemplate>(ObjectTemplate{std::string(path)});
}

}  // namespace engine
