/*
 * Fills the pack and level menus from stored progress. Each list adds one button per entry, reads
 * or creates the entry's stored value, and makes the button respond only if that value is 1. A
 * tapped pack is remembered in GameManager's static state, and the level list later combines it
 * with the mode to form its keys and the scene to load.
 */
#include "pipes/select_lists.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/ui.hpp"
#include "pipes/game_manager.hpp"
#include "pipes/progress.hpp"
#include "shell/activity_exit.hpp"

namespace pipes {

namespace {

engine::GameObject* ChildOf(engine::GameObject& parent, const char* name) {
  auto* child = parent.transform().Find(name);
  return child ? &child->gameObject() : nullptr;
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The stored value of `key`, created with `initial` (and its companions at 0) when missing.
int ReadOrCreate(const std::string& key, int initial, std::initializer_list<std::string> companions) {
  auto& prefs = engine::prefs();
  // An existing key returns before the companions are touched, so earned stars and completion
  // marks are not reset.
  if (prefs.HasKey(key)) return prefs.GetInt(key);
  prefs.SetInt(key, initial);
  for (const auto& companion : companions) prefs.SetInt(companion, 0);
  return initial;
}

}  // namespace

void SelectLevelPack::Start() {
  for (int pack = 1; pack <= *GameManager::currentMode_maxPacks; ++pack) AddPack(pack);
}

void SelectLevelPack::AddPack(int pack) {
  auto* panel = engine::run().Find("ButtonsPanel");
  if (!panel) return;
  auto& button = engine::run().Instantiate(buttonTemplate, &panel->transform());
  button.name = "PackButton" + std::to_string(pack);
  auto* locked = ChildOf(button, "Locked");
  Show(locked, true);
  const std::string key = PackKey(*GameManager::levelMode, pack);
  // On a first visit only pack 1 is open. This call must come before the completed value is read,
  // because it is what creates that value.
  const int open = ReadOrCreate(key, pack == 1 ? 1 : 0, {key + "completed", key + "stars"});
  const int completed = engine::prefs().GetInt(key + "completed");
  if (open == 1) Show(locked, false);
  // Any other stored value leaves the mark as the template made it, which is hidden.
  if (completed == 1 || completed == 0) Show(ChildOf(button, "PackCompleted"), completed == 1);
  if (auto* name = ChildOf(button, "PackName"))
    if (auto* text = name->GetComponent<engine::Text>()) text->text = "Level Pack " + std::to_string(pack);
  // A locked pack, or a key holding anything but 0 or 1, does nothing when tapped.
  if (open != 1) return;
  if (auto* control = button.GetComponent<engine::Button>()) {
    // The pack number is captured by value, since the tap comes long after the loop in Start has
    // ended.
    control->AddListener([pack] {
      GameManager::currentPack = pack;
      activity_exit::RestoreTimeScale();
      engine::run().LoadScene("SelectLevel");
    });
  }
}

void SelectLevel::Start() {
  for (int level = 1; level <= *GameManager::currentMode_maxLevels; ++level) AddLevel(level);
}

void SelectLevel::AddLevel(int level) {
  auto* panel = engine::run().Find("Buttons-Panel");
  if (!panel) return;
  auto& button = engine::run().Instantiate(buttonTemplate, &panel->transform());
  button.name = "LevelButton" + std::to_string(level);
  auto* lockImage = ChildOf(button, "LockImage");
  if (auto* label = ChildOf(button, "Text"))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(level);
  const std::string key = LevelKey(*GameManager::levelMode, *GameManager::currentPack, level);
  // Level 1 starts open even in a locked pack, because the pack's own lock is stored under a
  // separate key.
  const int open = ReadOrCreate(key, level == 1 ? 1 : 0, {key + "stars"});
  if (open != 1) return;  // locked, or a value the list does not know: no action
  Show(lockImage, false);
  auto* script = button.GetComponent<LevelButtonScript>();
  if (auto* image = button.GetComponent<engine::Image>(); image && script) image->sprite = script->levelUnlocked;
  // The level number travels as text and reaches LoadLevel as its int argument.
  if (auto* control = button.GetComponent<engine::Button>()) control->Bind(this, "LoadLevel", {std::to_string(level)});
}

void SelectLevel::LoadLevel(int level) {
  GameManager::currentLevel = level;
  activity_exit::RestoreTimeScale();
  engine::run().LoadScene(LevelKey(*GameManager::levelMode, *GameManager::currentPack, level));
}

}  // namespace pipes
