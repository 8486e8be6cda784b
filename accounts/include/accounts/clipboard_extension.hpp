#pragma once
// Puts a text on the system clipboard.
#include <string>

class ClipboardExtension {
 public:
  static void Clipboard(const std::string& value);
  // The way through a text-editing object (its text set, all selected, copied) ends the same.
  static void CopyToClipboard(const std::string& str);
};
