#pragma once
// The pack list and the level list: one button per pack or level, open or locked by its key.
#include <string>

#include "engine/core/behaviour.hpp"

namespace pipes {

class SelectLevelPack : public engine::Script<SelectLevelPack> {
 public:
  std::string buttonTemplate;

  void Start() override;

  static void Describe(engine::ClassBuilder<SelectLevelPack>& c) { c.Name("SelectLevelPack"); }

 private:
  void AddPack(int pack);
};

class SelectLevel : public engine::Script<SelectLevel> {
 public:
  std::string buttonTemplate;

  void Start() override;
  // The level's own scene, with its place in the statics.
  void LoadLevel(int level);

  static void Describe(engine::ClassBuilder<SelectLevel>& c) {
    c.Name("SelectLevel").Method("LoadLevel", &SelectLevel::LoadLevel);
  }

 private:
  void AddLevel(int level);
};

// On every level button: the picture of an open level.
class LevelButtonScript : public engine::Script<LevelButtonScript> {
 public:
  std::string levelUnlocked;

  static void Describe(engine::ClassBuilder<LevelButtonScript>& c) { c.Name("LevelButtonScript"); }
};

}  // namespace pipes
