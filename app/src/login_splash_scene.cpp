/*
 * Builds the login splash scene from one object running WelcomeScript.
 */
#include "app/scenes.hpp"
#include "shell/welcome_script.hpp"

namespace app {

void BuildLoginSplashScene(engine::Scene& scene) { scene.CreateObject("WelcomeScript").AddComponent<WelcomeScript>(); }

}  // namespace app
