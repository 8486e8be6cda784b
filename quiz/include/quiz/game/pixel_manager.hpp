#pragma once
// The pixelate reveal mode: the picture shown as a coarse grid that each bought step sharpens,
// three steps from the first grid to the final picture.
#include <array>
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/game/reveal_mode_host.hpp"

namespace PictureQuiz {

struct GameSettings;

class PixelManager : public engine::Script<PixelManager> {
 public:
  static void Describe(engine::ClassBuilder<PixelManager>& c);

  // Scene data: the pixelating material; the built-in one when the scene sets none.
  engine::MaterialRef pixelMaterial;
  int pixelateFirst = 0, pixelateSecond = 0, pixelateThird = 0, finalImage = 0;
  float animationSpeed = 0;  // seconds
  int openedPics = 0;
  std::array<int, 4> arrayOfValues{};
  engine::Ref<engine::Image> taskImage;

  // Set-up with the category's saved state; the picture is the Image on this object.
  void OnStart(std::shared_ptr<RevealModeHost> host, const GameSettings& settings);
  void SetPixelGrid(int grid);
  // The animated step from stage `hintCase` to the next.
  void Pixelate(int hintCase);
  // Bound for scripts: the cells across, as the material has them.
  int PixelGrid();

 private:
  engine::Routine PixelateStep(int hintCase);
  engine::Routine Readiness();
  void OnAction();
  void SetInteractable(bool interactable);

  std::shared_ptr<RevealModeHost> host_;
};

}  // namespace PictureQuiz
