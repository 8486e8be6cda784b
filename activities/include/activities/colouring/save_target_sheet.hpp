#pragma once
// The target-sheet button: it reports the download of the printable sheet and saves nothing.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/ui_image.hpp"

class SaveTargetSheet : public engine::Script<SaveTargetSheet> {
 public:
  engine::Ref<engine::RawImage> targetSheet;

  void SaveImage();
  void GetTexture() {}

  static void Describe(engine::ClassBuilder<SaveTargetSheet>& c) {
    c.Name("SaveTargetSheet").Method("SaveImage", &SaveTargetSheet::SaveImage).Method("GetTexture", &SaveTargetSheet::GetTexture);
  }
};
