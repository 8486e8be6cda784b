#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace player {

// "[   3.017] scene  Menu (1) loaded single": seconds with 3 decimals right-aligned in 8 characters
// inside brackets, the kind left-aligned in 6; longer times or kinds widen their field. The text
// is printed with its control characters escaped.
std::string FormatEvent(double seconds, std::string_view kind, std::string_view text);

// App text made safe for a terminal: every control character (C0, DEL, and the C1 range written
// in UTF-8) as "\u001b", a byte that is no part of valid UTF-8 as "\xff"; the rest unchanged.
std::string EscapeControls(std::string_view text);

// Every occurrence of each non-empty secret becomes "***".
std::string MaskSecrets(std::string text, const std::vector<std::string>& secrets);

}  // namespace player
