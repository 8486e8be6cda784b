#pragma once
// The level pictures: generated, so every level of every copy shows a picture of its own.
#include <string_view>

#include "engine/media/texture2d.hpp"

namespace PuzzleImage {

// A `side` x `side` picture for level `level` of the scene `scene`.
engine::TextureRef MakePicture(std::string_view scene, int level, int side);

}  // namespace PuzzleImage
