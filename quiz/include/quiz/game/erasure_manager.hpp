#pragma once
// The erasure reveal mode: the picture under a cover that a finger scratches away, paid for by the
// newly uncovered area, with flakes thrown off. The uncovered area is a mask picture kept in the
// data folder, one per category, written with every save of the level.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/game/reveal_mode_host.hpp"

namespace PictureQuiz {

struct GameSettings;

class ErasureManager : public engine::Script<ErasureManager> {
 public:
  static void Describe(engine::ClassBuilder<ErasureManager>& c) {
    c.Name("ErasureManager").Method("UncoveredPixels", &ErasureManager::UncoveredPixels);
  }

  // Scene data.
  engine::MaterialRef maskMaterial;  // the built-in mask material when the scene sets none
  engine::Ref<engine::GameObject> erasureCanvas;
  engine::Vector3 penOffest{0, 1, 0};

  std::shared_ptr<engine::ObjectTemplate> huskPrefab;
  engine::TextureRef penTexture;
  engine::TextureRef maskTexture;  // alpha 1 = uncovered
  engine::TextureRef eraser;
  std::vector<engine::Color32> pencil;
  int eraserWidth = 0, eraserHeight = 0;
  inline static engine::Static<engine::Ref<engine::Image>> taskImage;
  engine::Ref<engine::BoxCollider2D> colliderBox;
  engine::Vector3 currentPosition, moveToPoint, tempPoint;
  engine::Vector2 origin;
  int pixelPerWorldUnitX = 0, pixelPerWorldUnitY = 0;
  int imageWidth = 0, imageHeight = 0;
  int pixelsCounter = 0, pixelsToPay = 1, pixelsForHusk = 1;
  int stepsPaid = 0, huskSteps = 0;
  float huskFrequency = 1, brushFrequency = 1;
  std::string path;
  engine::Ref<engine::GameObject> spatula;
  inline static engine::Static<std::deque<engine::Ref<engine::GameObject>>> huskPool;
  bool erasureStarted = false;

  // Set-up with the category's saved state; the picture and its box are on this object.
  void OnStart(std::shared_ptr<RevealModeHost> host, const GameSettings& settings);
  // Writes the mask to `data.maskPath` (atomically) when that names a file in the data folder.
  static void SavePNG(const LevelInfo& data);
  // Takes the mask writer off the save event.
  static void UnSub();
  engine::GameObject* GetFromPool();
  static void ReturnToPool(engine::GameObject& husk);

  // The pen's lower-left mask pixel for the scratch point `p`, kept whole inside the picture.
  struct PenPlace {
    int x, y;
    friend bool operator==(PenPlace, PenPlace) = default;
  };
  static PenPlace PlacePen(engine::Vector2 p, engine::Vector2 origin, int perUnitX, int perUnitY, int imageWidth,
                           int imageHeight, int penWidth, int penHeight);

  void Update() override;
  void OnDestroy() override;
  // Bound for scripts: the mask's pixels uncovered so far.
  int UncoveredPixels();

 private:
  void PreparePen();
  void PrepareMask(const LevelInfo& data);
  engine::Routine Readiness();
  bool BoxUnder(engine::Vector3 point) const;
  void TryToDraw();
  void DrawSegment();
  // Uncovers the pen at (x, y); the number of pixels newly uncovered.
  int Stamp(int x, int y);
  void ShowSpatula(bool shown);

  std::shared_ptr<RevealModeHost> host_;
};

}  // namespace PictureQuiz
