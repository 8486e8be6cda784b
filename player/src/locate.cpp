/*
 * Turns a script's path into an object or a readable reason. Both lookups ask Run::Find first and
 * then scan all objects with FindAnyObject; on a match there Locate reports it as hidden, while
 * LocateAny returns it.
 */
#include "locate.hpp"

namespace player {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }
std::string NotInteractable(const std::string& path) { return Quoted(path) + " is not interactable"; }

bool PathMatches(const engine::GameObject& o, const std::string& path) {
  const bool anyDepth = path.starts_with("*/");
  const std::string wanted = anyDepth ? path.substr(2) : path;
  const std::string full = o.transform().Path();
  return full == wanted || (anyDepth && full.ends_with("/" + wanted)) ||
         (wanted.find('/') == std::string::npos && o.name == wanted);
}

engine::GameObject* FindAnyObject(engine::Run& run, const std::string& path) {
  for (auto* object : run.AllObjects())
    if (PathMatches(*object, path)) return object;
  return nullptr;
}

Located Locate(engine::Run& run, const std::string& path) {
  if (auto* found = run.Find(path)) return {found, {}};
  // Find sees active objects only; a hidden match makes the better message.
  if (FindAnyObject(run, path)) return {nullptr, Quoted(path) + " is hidden"};
  return {nullptr, "no object at " + Quoted(path)};
}

Located LocateAny(engine::Run& run, const std::string& path) {
  if (auto* found = run.Find(path)) return {found, {}};
  if (auto* hidden = FindAnyObject(run, path)) return {hidden, {}};
  return {nullptr, "no object at " + Quoted(path)};
}

}  // namespace player
