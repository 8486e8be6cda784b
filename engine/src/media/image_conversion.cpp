#include "engine/media/image_conversion.hpp"

#include <png.h>

#include <string>

#include "engine/core/run.hpp"

namespace engine {
namespace {

void Warn(const std::string& why) {
  if (Run* run = Run::CurrentOrNull()) run->LogWarning("Could not read the PNG: " + why);
}

png_uint_32 FormatOf(TextureFormat format) {
  return format == TextureFormat::RGBA32 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
}

// Bytes from one texture row to the next, negative: libpng then takes the buffer's first row as the
// picture's bottom row, so the PNG's top row becomes the texture's last.
png_int_32 BottomUpStride(int width, TextureFormat format) {
  return -static_cast<png_int_32>(width * BytesPerPixel(format));
}

}  // namespace

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(texture.width());
  image.height = static_cast<png_uint_32>(texture.height());
  image.format = FormatOf(texture.format());
  const auto pixels = texture.GetRawTextureData();
  const png_int_32 stride = BottomUpStride(texture.width(), texture.format());
  // One compression into a buffer of the largest size the picture can take; asking for the size
  // first compressed every picture twice.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<std::uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), stride, nullptr)) return {};
  png.resize(size);
  return png;
}

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    Warn(image.message);
    return false;
  }
  if (image.width > kMaxImageSide || image.height > kMaxImageSide) {
    png_image_free(&image);
    Warn(std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is larger than " +
         std::to_string(kMaxImageSide) + " on a side");
    return false;
  }
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const TextureFormat format = alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  image.format = FormatOf(format);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                   BytesPerPixel(format));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), BottomUpStride(width, format), nullptr)) {
    Warn(image.message);
    return false;
  }
  texture.Reinitialize(width, height, format);
  texture.LoadRawTextureData(pixels);
  return true;
}

}  // namespace engine
