#pragma once
// The four-pictures mode: up to four pictures in the slots of the "FourPictures" template, each
// slot that holds one opens it full screen ("ZoomImage") when tapped.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/media/sprite.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/content/records.hpp"

namespace PictureQuiz {

class FourImagesManager : public engine::Script<FourImagesManager> {
 public:
  static void Describe(engine::ClassBuilder<FourImagesManager>& c) { c.Name("FourImagesManager"); }

  std::vector<engine::Ref<engine::Image>> images;  // the four slots

  // Picture i goes to slot i; a slot without a picture keeps its own and cannot be zoomed.
  void OnStart(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, const Level& level);
};

class ImageToZoom : public engine::Script<ImageToZoom>, public engine::IPointerDownHandler {
 public:
  static void Describe(engine::ClassBuilder<ImageToZoom>& c) { c.Name("ImageToZoom"); }
  void OnPointerDown(const engine::PointerEventData& eventData) override;
};

class ZoomImage : public engine::Script<ZoomImage>, public engine::IPointerDownHandler {
 public:
  static void Describe(engine::ClassBuilder<ZoomImage>& c) { c.Name("ZoomImage"); }

  engine::Ref<engine::Image> image;

  void Start() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;
};

}  // namespace PictureQuiz
