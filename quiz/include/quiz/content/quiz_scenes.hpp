#pragma once
// The quiz's eight scenes, which only its bundle opens: four menus ("PictureQuizStartMenu0" to
// "3") that carry the quiz controller, and four game screens. Adding them also registers the
// quiz's built-in resources.
#include "engine/scene/scene.hpp"

namespace PictureQuiz {

void AddQuizScenes(engine::BuildList& list);
// The built-in resources: loading settings, quiz settings, the four quizzes, flags and pictures.
// Once per process; later calls do nothing.
void RegisterBuiltinQuizContent();

}  // namespace PictureQuiz
