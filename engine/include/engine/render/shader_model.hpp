#pragma once
// Shaders evaluated on the CPU: nothing is drawn headless, so an app registers a model of each
// shader it ships (by the shader's name) and tests read a picture as its material would show it.
#include <functional>
#include <string>

#include "engine/media/texture2d.hpp"
#include "engine/render/material.hpp"

namespace engine {

// Writes into `out` (already the source's size, RGBA32) what `material` shows of `source`.
using ShaderModel = std::function<void(const Material& material, const Texture2D& source, Texture2D& out)>;

// Registering a name again replaces its model.
void RegisterShaderModel(std::string shaderName, ShaderModel model);

// A fresh RGBA32 texture with `source` as `material` shows it; a plain copy when the material's
// shader has no model. None without a source.
TextureRef ShadeOnCpu(const Material& material, const Texture2D* source);

}  // namespace engine
