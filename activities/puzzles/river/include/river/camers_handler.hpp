/*
 * Offers zooming as operations without arguments, so that each can be registered under a name of
 * its own. All of them pass a size from the table to one private setter, which keeps the camera
 * access in a single place.
 */
#pragma once
// The zoom buttons: each sets the main camera's orthographic size to a size of its level.
#include "engine/core/behaviour.hpp"

namespace River {

// A larger orthographic size shows more of the scene, so `in` is the smaller number of each pair,
// such as 16 against 21.59.
struct ZoomSizes {
  float in, out;
};
inline constexpr ZoomSizes kZoomLevel1{16, 21.59f}, kZoomLevel2{5, 6.71f}, kZoomLevel3{5.88f, 7.9f};

class CamersHandler : public engine::Script<CamersHandler> {
 public:
  void ZoomIn() { SetSize(kZoomLevel1.in); }
  void ZoomOut() { SetSize(kZoomLevel1.out); }
  void ZoomInLevel2() { SetSize(kZoomLevel2.in); }
  void ZoomOutLevel2() { SetSize(kZoomLevel2.out); }
  void ZoomInLevel3() { SetSize(kZoomLevel3.in); }
  void ZoomOutLevel3() { SetSize(kZoomLevel3.out); }

  static void Describe(engine::ClassBuilder<CamersHandler>& c) {
    c.Name("CamersHandler")
        .Method("ZoomIn", &CamersHandler::ZoomIn)
        .Method("ZoomOut", &CamersHandler::ZoomOut)
        .Method("ZoomInLevel2", &CamersHandler::ZoomInLevel2)
        .Method("ZoomOutLevel2", &CamersHandler::ZoomOutLevel2)
        .Method("ZoomInLevel3", &CamersHandler::ZoomInLevel3)
        .Method("ZoomOutLevel3", &CamersHandler::ZoomOutLevel3);
  }

 private:
  static void SetSize(float size);
};

}  // namespace River
