#include "engine/folders.hpp"

#include <algorithm>
#include <deque>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Same bound as the kernel's, so a symlink loop is refused rather than followed forever.
constexpr int kMaxSymlinkHops = 40;

// Where the kernel would end up opening `path`: every symlink followed, dangling ones included (a write
// through a dangling link creates its target), and the part that does not exist taken as written.
std::optional<fs::path> WhereItLeads(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  if (error) return std::nullopt;

  std::deque<fs::path> pending(absolute.begin(), absolute.end());
  fs::path reached = absolute.root_path();
  int hops = 0;
  while (!pending.empty()) {
    const fs::path part = pending.front();
    pending.pop_front();
    if (part.empty() || part == "." || part.has_root_path()) continue;
    if (part == "..") {
      reached = reached.parent_path();
      continue;
    }
    const fs::path next = reached / part;
    if (!fs::is_symlink(fs::symlink_status(next, error))) {
      reached = next;
      continue;
    }
    if (++hops > kMaxSymlinkHops) return std::nullopt;
    const fs::path target = fs::read_symlink(next, error);
    if (error) return std::nullopt;
    if (target.has_root_directory()) reached = target.root_path();
    pending.insert(pending.begin(), target.begin(), target.end());
  }
  return reached;
}

bool StrictlyInside(const fs::path& path, const fs::path& folder) {
  const auto [inPath, inFolder] = std::mismatch(path.begin(), path.end(), folder.begin(), folder.end());
  return inFolder == folder.end() && inPath != path.end();
}

}  // namespace

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& base, std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const fs::path wanted = fs::path(relative).lexically_normal();
  if (wanted.has_root_path()) return std::nullopt;
  if (wanted == "." || *wanted.begin() == "..") return std::nullopt;

  const fs::path resolved = base / wanted;
  const auto realBase = WhereItLeads(base);
  const auto realTarget = WhereItLeads(resolved);
  if (!realBase || !realTarget || !StrictlyInside(*realTarget, *realBase)) return std::nullopt;
  return resolved;
}

}  // namespace engine
