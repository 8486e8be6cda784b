#pragma once
// Materials as models: a shader's name and the properties it declares, and the values of named
// textures (with offset and tiling), colours and floats. Nothing is drawn with them; the app and
// tests read back what was set.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/vector.hpp"
#include "engine/media/texture2d.hpp"

namespace engine {

struct Shader {
  std::string name;
  std::vector<std::string> properties;  // what HasProperty answers for
  int renderQueue = 2000;               // ordinary opaque geometry
};

class Material {
 public:
  explicit Material(Shader shader);

  std::string name;

  const Shader& shader() const { return shader_; }
  // A property the shader declares; values set under other names are kept but mean nothing to it.
  bool HasProperty(std::string_view property) const;

  TextureRef GetTexture(std::string_view property) const;  // none when unset
  void SetTexture(std::string_view property, TextureRef texture);
  Vector2 GetTextureOffset(std::string_view property) const;  // (0, 0) when unset
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureScale(std::string_view property) const;  // (1, 1) when unset
  void SetTextureScale(std::string_view property, Vector2 scale);
  Color GetColor(std::string_view property) const;  // white when unset
  void SetColor(std::string_view property, Color color);
  float GetFloat(std::string_view property) const;  // 0 when unset
  void SetFloat(std::string_view property, float value);

  // The main texture and colour are "_MainTex" and "_Color".
  TextureRef mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(TextureRef texture) { SetTexture(kMainTex, std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }
  Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
  void SetMainTextureScale(Vector2 scale) { SetTextureScale(kMainTex, scale); }
  Color color() const { return GetColor(kColor); }
  void SetColor(Color color) { SetColor(kColor, color); }

  // The shader's queue until one is set; -1 goes back to the shader's.
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_.renderQueue; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  static constexpr std::string_view kMainTex = "_MainTex";
  static constexpr std::string_view kColor = "_Color";

 private:
  template <class T>
  using Values = std::map<std::string, T, std::less<>>;
  Shader shader_;
  int renderQueue_ = -1;
  Values<TextureRef> textures_;
  Values<Vector2> offsets_;
  Values<Vector2> scales_;
  Values<Color> colors_;
  Values<float> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
