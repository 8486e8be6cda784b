#pragma once
// How scripts name objects: a hierarchy path "Canvas/Panel/Button"; with a leading "*/" the
// path's end at any depth; a bare name, an object of that name anywhere.
#include <string>

#include "engine/core/run.hpp"

namespace player {

bool PathMatches(const engine::GameObject& object, const std::string& path);

// Every live object, hidden ones too, in creation order: the first that `path` names, or nullptr.
engine::GameObject* FindAnyObject(engine::Run& run, const std::string& path);

}  // namespace player
