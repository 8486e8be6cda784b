/*
 * Holds the clipboard as one text for the whole process, empty until first set.
 */
#include "platform/clipboard.hpp"

namespace platform {

namespace {
std::string& contents() {
  static std::string text;
  return text;
}
}  // namespace

std::string Clipboard::Get() { return contents(); }

void Clipboard::Set(std::string text) { contents() = std::move(text); }

}  // namespace platform
