#pragma once
// Names for the 32 object layers. The engine names its built-in layers; the app adds its own
// from one table at start, and code then asks for layers and masks by name.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerName {
  int layer;
  std::string_view name;
};

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // Sets the names of the given layers (others keep theirs); a layer out of 0..31 is refused
  // with an error line.
  static void SetNames(std::initializer_list<LayerName> names);
  // The layer of that name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of the layer, or an empty string.
  static std::string LayerToName(int layer);
  // A mask with the bit of every named layer; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
