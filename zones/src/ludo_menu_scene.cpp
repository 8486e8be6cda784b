/*
 * Builds the scene under one root object named after the scene, with the exit, glints, labels and
 * wipe button beneath it. The labels start empty, and each component that uses them is handed a
 * reference to them here, so it must be wired before it can show anything.
 */
#include "ludo_menu_scene.hpp"

#include <string>

#include "engine/media/animator.hpp"
#include "ludo/clear_player_prefs.hpp"
#include "ludo/menu_effect.hpp"
#include "scene_pieces.hpp"
#include "shell/scene_changer.hpp"

namespace zones {

namespace {

using namespace pieces;  // the scene builders' shared pieces

constexpr int kGlints = 3;
constexpr float kGlintSeconds = 1;

void AddGlints(engine::GameObject& root) {
  auto& glints = Child(root, "menuEffects");
  for (int i = 0; i < kGlints; ++i) {
    auto& glint = Child(glints, "MenuEffect" + std::to_string(i));
    glint.AddComponent<engine::Image>();
    // Each glint has its own animator with a single state of kGlintSeconds, so the three do not
    // share playback.
    glint.AddComponent<engine::Animator>().AddState("Menu_Effect", kGlintSeconds);
    glint.AddComponent<MenuEffect>();
  }
}

}  // namespace

void BuildLudoMenuScene(engine::Scene& scene, const std::string& exit) {
  auto& root = scene.CreateObject(scene.name());
  AddSceneExit(root, exit);
  AddGlints(root);
  auto& coins = Child(root, "MainMenuUpdateCoins");
  coins.AddComponent<MainMenuUpdateCoins>().coins = &AddText(coins, "coins", "");
  auto& start = Child(root, "Menu_StartScreen");
  auto& labels = start.AddComponent<Menu_StartScreen>();
  labels.levelName = &AddText(start, "levelName", "");
  labels.lives = &AddText(start, "lives", "");
  auto& clear = Child(root, "ClearPlayerPrefs");
  // The operation is bound by its name, so renaming it in the component means changing this string
  // too.
  AddButton(clear).Bind(engine::Ref<engine::Behaviour>(&clear.AddComponent<ClearPlayerPrefs>()), "clear");
}

}  // namespace zones
