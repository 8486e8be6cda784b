#pragma once
// Entries of the item scenes' lists, read by index. The operations that take an index are bound
// to buttons and animation events, and the player's `invoke` passes any int: an index the list
// lacks is an error line naming the owner and the list, never a read past its end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/run.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/media/audio.hpp"
#include "engine/scene/game_object.hpp"

namespace placement {

template <class T>
const T* EntryOf(const std::vector<T>& list, int index, std::string_view owner, std::string_view field) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  engine::LogError(std::string(owner) + ": " + std::string(field) + " has no entry " + std::to_string(index) +
                   " (it holds " + std::to_string(list.size()) + ")");
  return nullptr;
}

// The live object of a list of handles, or nullptr (an error line when the index is missing).
template <class T>
T* LiveAt(const std::vector<engine::Ref<T>>& list, int index, std::string_view owner, std::string_view field) {
  const auto* entry = EntryOf(list, index, owner, field);
  return entry ? entry->Get() : nullptr;
}

template <class T>
void SetActive(const engine::Ref<T>& object, bool active) {
  if (object) object->gameObject().SetActive(active);
}
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
inline void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) SetActive(object, active);
}

// Plays `clip` on `source` from its start, cutting off what it played.
inline void PlayClip(const engine::Ref<engine::AudioSource>& source, const engine::ClipRef& clip) {
  if (!source) return;
  source->clip = clip;
  source->Play();
}

// A model's local placement as the viewers record and restore it.
struct LocalPlacement {
  engine::Vector3 scale{1, 1, 1};
  engine::Quaternion rotation;
};
LocalPlacement LocalOf(const engine::Transform& t);
void Restore(engine::Transform& t, const LocalPlacement& placement);

// The opening of a viewer's start: the first viewer claims `instance` (a later one removes itself
// and answers false), stops any spin and records its model's local placement to come back to.
template <class Viewer, class Slot>
bool ClaimViewer(Slot& instance, Viewer& viewer, std::string_view owner) {
  if (!engine::ClaimFirst(instance, viewer)) {
    engine::run().Destroy(viewer);
    return false;
  }
  viewer.rotateObj = false;
  if (auto* model = LiveAt(viewer.objects, viewer.objectIndex, owner, "objects"))
    viewer.oldPlacement = LocalOf(model->transform());
  return true;
}

// The "curr_lang" preference: 0 English, 1 Hindi; missing reads 0.
inline constexpr const char* kLanguageKey = "curr_lang";
inline int Language() { return engine::prefs().GetInt(kLanguageKey); }

}  // namespace placement
