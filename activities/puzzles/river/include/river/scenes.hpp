#pragma once
// The river-crossing scenes and their places in the build.
#include "engine/scene/scene.hpp"

namespace River {

inline constexpr const char* kMenu = "MenuUI";
inline constexpr const char* kMenuStage3 = "MenuUI1";
inline constexpr const char* kMenuStage13 = "MenuUI2";
inline constexpr int kMenuStage3Index = 93;
inline constexpr const char* kLevel1Scene = "RiverLevel1";
inline constexpr const char* kLevel2Scene = "RiverLevel2";
inline constexpr const char* kLevel3Scene = "RiverLevel3";
inline constexpr const char* kLevel1ARScene = "RiverLevel1AR";
inline constexpr int kARSupported = 1;  // "ARSupportCheck"

inline constexpr int kLevel1Index = 94;
inline constexpr int kLevel2Index = 95;
inline constexpr int kLevel3Index = 96;
inline constexpr int kLevel1ARIndex = 97;

void BuildMenu(engine::Scene& scene);
void BuildLevel1(engine::Scene& scene);
void BuildLevel2(engine::Scene& scene);
void BuildLevel3(engine::Scene& scene);
// Level 1 placed on the floor of the room.
void BuildLevel1AR(engine::Scene& scene);
// "MenuUI2" opens level 1 in AR on a device that supports it.
void BuildMenuWithAR(engine::Scene& scene);

// Puts the menus in the build: "MenuUI" and "MenuUI2" at the places the launchers' list gave them.
void AddScenes(engine::BuildList& build);

}  // namespace River
