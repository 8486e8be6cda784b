/*
 * Resolves relative paths against a base folder and replaces files in one step. ResolveInside
 * first judges the path by its text, then follows the symlinks of base and target and compares
 * where both end. ReplaceFileAtomically fills a temporary file beside the target and renames it
 * over the target only after everything was written.
 */
#include "engine/core/folders.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

  // Parts still to walk. A link's target goes to the front, so it is resolved before the rest of
  // the path.
  std::deque<fs::path> pending(absolute.begin(), absolute.end());
  fs::path reached = absolute.root_path();
  int hops = 0;
  while (!pending.empty()) {
    const fs::path part = pending.front();
    pending.pop_front();
    if (part.empty() || part == "." || part.has_root_path()) continue;
    if (part == "..") {
      // Climbs from the place reached, not from the written text, so ".." after a link leaves the
      // link's target.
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
    // An absolute target restarts at the root; a relative one continues from the folder that holds
    // the link.
    if (target.has_root_directory()) reached = target.root_path();
    pending.insert(pending.begin(), target.begin(), target.end());
  }
  return reached;
}

// Compares whole components, so "/data/ab" is not inside "/data/a". Equal paths fail as well.
bool StrictlyInside(const fs::path& path, const fs::path& folder) {
  const auto [inPath, inFolder] = std::mismatch(path.begin(), path.end(), folder.begin(), folder.end());
  return inFolder == folder.end() && inPath != path.end();
}

}  // namespace

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& base, std::string_view relative) {
  // System calls stop at a NUL, so the path opened would differ from the one checked.
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const fs::path wanted = fs::path(relative).lexically_normal();
  if (wanted.has_root_path()) return std::nullopt;
  // After normalization ".." stays in front only if the path climbs out: "a/../../b" becomes
  // "../b".
  if (wanted == "." || *wanted.begin() == "..") return std::nullopt;

  const fs::path resolved = base / wanted;
  const auto realBase = WhereItLeads(base);
  const auto realTarget = WhereItLeads(resolved);
  if (!realBase || !realTarget || !StrictlyInside(*realTarget, *realBase)) return std::nullopt;
  return resolved;
}

namespace {
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}
}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Synced before the rename, so a crash cannot leave the final name on contents that never
  // reached the disk.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (written && closed && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace engine
