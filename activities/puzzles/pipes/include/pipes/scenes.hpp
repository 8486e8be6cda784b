#pragma once
// The pipe puzzle's scenes and their build indices: the home scene where the launchers open it,
// the ten chained levels, the two lists, and the 120 levels of the three packs.
#include <string>

#include "engine/scene/scene.hpp"
#include "pipes/layouts.hpp"

namespace pipes {

inline constexpr const char* kHomeScene = "HomeScene";
inline constexpr int kHomeIndex = 7;
inline constexpr int kFirstChainIndex = 8;  // "Level1"; "Level10" at 17
inline constexpr int kChainLevels = 10;
inline constexpr const char* kSelectPackScene = "SelectPackScene";
inline constexpr int kSelectPackIndex = 91;
inline constexpr const char* kSelectLevelScene = "SelectLevel";
inline constexpr int kSelectLevelIndex = 92;
inline constexpr int kFirstPackLevelIndex = 99;  // + 40 (pack - 1) + level

inline std::string ChainSceneName(int level) { return "Level" + std::to_string(level); }
constexpr int PackLevelIndex(int pack, int level) { return kFirstPackLevelIndex + 40 * (pack - 1) + level; }

void BuildHomeScene(engine::Scene& scene);
// A level scene for level `level` of `pack`, or for a layout of its own.
void BuildLevelScene(engine::Scene& scene, int pack, int level);
void BuildLevel(engine::Scene& scene, const LevelLayout& layout);
void BuildSelectPackScene(engine::Scene& scene);
void BuildSelectLevelScene(engine::Scene& scene);

// Every pipe scene but the home scene, which the app builds with its mini-game shell.
void AddScenes(engine::BuildList& build);

}  // namespace pipes
