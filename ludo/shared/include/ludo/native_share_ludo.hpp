#pragma once
// The Ludo game's shares: each goes to the system's share sheet or send action behind the app's
// parental gate. On the table it also shares a screenshot of the result with a text.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"

namespace ludomultiplayer {

class NativeShareLudo : public engine::Script<NativeShareLudo> {
 public:
  static constexpr double kFileCheckSeconds = 0.05;

  std::string ScreenshotName = "ScreenshotLudo.png";

  static void Share(const std::string& text, const std::string& subject);
  // With an image: the send action with the picture; without: the text alone.
  static void Share(const std::string& shareText, const std::string& imagePath, const std::string& url, const std::string& subject);
  // A fresh screenshot under ScreenshotName, shared with `text` once its file is written.
  void ShareScreenshotWithText(const std::string& text);

  static void Describe(engine::ClassBuilder<NativeShareLudo>& c) {
    c.Name("NativeShareLudo").Method("ShareScreenshotWithText", &NativeShareLudo::ShareScreenshotWithText);
  }

 private:
  engine::Routine DelayedShare(std::string text, std::string path);
};

}  // namespace ludomultiplayer
