#pragma once
// The quiz's game scene ("PictureQuizStartMenuGS0" to "3"), its objects named as the fields that
// hold them, and the templates it instantiates: "Letter", "LetterField", "FourPictures",
// "ZoomImage", "EducationArrow", "EducationTextField", "Firework" and "RainDrop" (under "Prefabs/").
//
// Geometry that scripts rely on: an orthographic main camera of size 5; the canvas lays out
// 1080 × 1920 units (a unit is a pixel on a 1080 × 1920 screen) at a world scale of 1/192; the
// picture box is 4.85 world units square at (0, 1), screen x 74 to 1006 and y 686 to 1618.
#include "engine/scene/scene.hpp"

namespace PictureQuiz {

void BuildGameScene(engine::Scene& scene);
// Once per run; a name registered already (by a test) is left as it is.
void RegisterGameTemplates();

}  // namespace PictureQuiz
