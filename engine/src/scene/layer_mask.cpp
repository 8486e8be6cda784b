/*
 * Maps layer names to indexes and builds bit masks from them, over one process-wide table.
 * SetNames overwrites single entries, and the lookups read whatever the table holds at the time.
 * An empty string marks a layer without a name.
 */
#include "engine/scene/layer_mask.hpp"

#include <array>

#include "engine/core/run.hpp"

namespace engine {

namespace {
// The engine's own layers; the rest are free for the app.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> built{};
    built[0] = "Default";
    built[1] = "TransparentFX";
    built[2] = "Ignore Raycast";
    built[4] = "Water";
    built[5] = "UI";
    return built;
  }();
  return names;
}

template <class Names>
int MaskOf(const Names& names) {
  unsigned mask = 0;
  // Unknown names add no bit. With the built-in names, "Water" and "UI" give 1 << 4 | 1 << 5,
  // which is 48. The mask is unsigned so that layer 31 can use the top bit.
  for (const auto& name : names)
    if (const int layer = LayerMask::NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}
}  // namespace

void LayerMask::SetNames(std::initializer_list<LayerName> names) {
  for (const LayerName& entry : names) {
    if (entry.layer < 0 || entry.layer >= kLayerCount) {
      // Names may be set while no run exists; a bad entry is then dropped without a log line.
      if (auto* run = Run::CurrentOrNull())
        run->LogError("LayerMask: layers are 0 to 31, not " + std::to_string(entry.layer) + " ('" +
                      std::string(entry.name) + "')");
      continue;
    }
    Names()[static_cast<std::size_t>(entry.layer)] = std::string(entry.name);
  }
}

int LayerMask::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed layer, 3 in the built-in table.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (Names()[static_cast<std::size_t>(layer)] == name) return layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
int LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOf(names); }

}  // namespace engine
