#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <cstdint>
#include <string_view>

namespace engine {

struct Folders {
  std::filesystem::path data;       // the app's persistent data folder
  std::filesystem::path temporary;  // the app's temporary folder
};

// Resolves `relative` (text that may come from outside: item names, server text, stored values) to a
// path strictly inside `base`. Returns nullopt when it is empty, absolute, contains a NUL, names `base`
// itself, or would leave `base` through ".." or through a symlink inside `base` that points outside.
// The target need not exist.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& base, std::string_view relative);

// Replaces `file` with `bytes` so that a reader sees the old file or the whole new one, never a
// half-written one: a temporary file beside it is written, flushed to disk and renamed over it.
// False (and the old file untouched, no temporary left) when it cannot.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace engine
