#pragma once
// The two picture materials of the reveal modes and the CPU models of their shaders, so that what
// a test reads of the picture is what the child would see: pixelate shows flat cells averaging the
// picture ("_PixelCountU" across, "_PixelCountV" down); mask shows the picture where the "_Alpha"
// texture is opaque and the cover ("_CoverColor") elsewhere.
#include <string_view>

namespace PictureQuiz {

inline constexpr std::string_view kPixelateMaterial = "Materials/Pixelate";
inline constexpr std::string_view kMaskMaterial = "Materials/Mask";
inline constexpr std::string_view kPixelateShader = "PictureQuiz/Pixelate";
inline constexpr std::string_view kMaskShader = "PictureQuiz/Mask";

// Registers both shader models and both materials as built-in resources; once per process.
void RegisterRevealMaterials();

}  // namespace PictureQuiz
