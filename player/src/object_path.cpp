/*
 * Compares objects with a script's path and returns the first match in the order of
 * Run::AllObjects, so among objects of one name the earliest wins.
 */
#include "object_path.hpp"

namespace player {

bool PathMatches(const engine::GameObject& object, const std::string& path) {
  const bool anyDepth = path.starts_with("*/");
  const std::string wanted = anyDepth ? path.substr(2) : path;
  const std::string full = object.transform().Path();
  // A bare name has no slash, so it is compared with the object's own name.
  return full == wanted || (anyDepth && full.ends_with("/" + wanted)) ||
         (wanted.find('/') == std::string::npos && object.name == wanted);
}

engine::GameObject* FindAnyObject(engine::Run& run, const std::string& path) {
  for (auto* object : run.AllObjects())
    if (PathMatches(*object, path)) return object;
  return nullptr;
}

}  // namespace player
