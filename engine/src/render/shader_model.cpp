/*
 * Keeps a process-wide table of CPU shading functions by shader name and runs the matching one
 * into a fresh RGBA32 texture of the source's size. A shader without a model gets the source
 * pixels copied.
 */
#include "engine/render/shader_model.hpp"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Models {
  std::mutex lock;
  std::map<std::string, ShaderModel, std::less<>> byName;
};

Models& Registry() {
  static Models models;
  return models;
}

}  // namespace

void RegisterShaderModel(std::string shaderName, ShaderModel model) {
  auto& models = Registry();
  std::lock_guard guard(models.lock);
  models.byName.insert_or_assign(std::move(shaderName), std::move(model));
}

TextureRef ShadeOnCpu(const Material& material, const Texture2D* source) {
  if (!source) return nullptr;
  auto out = std::make_shared<Texture2D>(source->width(), source->height(), TextureFormat::RGBA32, false);
  ShaderModel model;
  {
    auto& models = Registry();
    std::lock_guard guard(models.lock);
    // Copied out so that the call comes after the lock is released; a model that registers another
    // would otherwise lock the same mutex twice.
    if (auto found = models.byName.find(material.shader().name); found != models.byName.end()) model = found->second;
  }
  if (model) model(material, *source, *out);
  else out->SetPixels(source->GetPixels());
  return out;
}

}  // namespace engine
