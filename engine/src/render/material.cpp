/*
 * Keeps textures, offsets, scales, colours and floats by property name for a shader, in one map
 * per kind. Getters and setters share two helpers: a lookup that falls back to a default and a
 * store that replaces.
 */
#include "engine/render/material.hpp"

#include <algorithm>

namespace engine {
namespace {

template <class Map, class T>
T ValueOr(const Map& values, std::string_view property, T fallback) {
  const auto it = values.find(property);
  return it == values.end() ? fallback : it->second;
}

template <class Map, class T>
void Put(Map& values, std::string_view property, T value) {
  // The map owns a copy of the name, so the caller's text need not outlive the call.
  values.insert_or_assign(std::string(property), std::move(value));
}

}  // namespace

// name copies from shader before the move empties it; members initialise in declaration order, so
// name must stay declared ahead of shader_.
Material::Material(Shader shader) : name(shader.name), shader_(std::move(shader)) {}

// Looks only at the shader's own list: setting a value for an unlisted property is accepted but
// does not make this true.
bool Material::HasProperty(std::string_view property) const {
  return std::find(shader_.properties.begin(), shader_.properties.end(), property) != shader_.properties.end();
}

TextureRef Material::GetTexture(std::string_view property) const { return ValueOr(textures_, property, TextureRef()); }
void Material::SetTexture(std::string_view property, TextureRef texture) { Put(textures_, property, std::move(texture)); }

Vector2 Material::GetTextureOffset(std::string_view property) const { return ValueOr(offsets_, property, Vector2{0, 0}); }
void Material::SetTextureOffset(std::string_view property, Vector2 offset) { Put(offsets_, property, offset); }

Vector2 Material::GetTextureScale(std::string_view property) const { return ValueOr(scales_, property, Vector2{1, 1}); }
void Material::SetTextureScale(std::string_view property, Vector2 scale) { Put(scales_, property, scale); }

Color Material::GetColor(std::string_view property) const { return ValueOr(colors_, property, Color{}); }
void Material::SetColor(std::string_view property, Color color) { Put(colors_, property, color); }

float Material::GetFloat(std::string_view property) const { return ValueOr(floats_, property, 0.f); }
void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }

}  // namespace engine
