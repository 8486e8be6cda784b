#pragma once
// Objects named by a script's PATH, and the quoting that the player's messages put around names.
#include <string>

#include "engine/core/run.hpp"

namespace player {

std::string Quoted(const std::string& text);
std::string NotInteractable(const std::string& path);  // "'PATH' is not interactable"

// Whether `path` names `object`: its full path, or with a leading "*/" the end of it, or a bare name.
bool PathMatches(const engine::GameObject& object, const std::string& path);

// The object at `path` as `Run::Find` sees it, or why a finger could not reach it.
struct Located {
  engine::GameObject* object = nullptr;  // valid during the command only
  std::string failure;
};
Located Locate(engine::Run& run, const std::string& path);
// The same, hidden objects included.
Located LocateAny(engine::Run& run, const std::string& path);
// Every live object, hidden ones too, in creation order: the first that `path` names, or nullptr.
engine::GameObject* FindAnyObject(engine::Run& run, const std::string& path);

}  // namespace player
