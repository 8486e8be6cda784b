// Textures, PNG in and out, sprites, the frame buffer and screen captures.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/media/image_conversion.hpp"
#include "engine/media/sprite.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui.hpp"

namespace {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;
using engine::TextureWrapMode;

// Every pixel different, and no row like another, so a flip or a shift shows.
Texture2D Numbered(int width, int height, TextureFormat format) {
  Texture2D texture(width, height, format);
  auto bytes = texture.GetRawTextureData();
  // 37 is odd, so the low eight bits run through all 256 values before one returns. The 60 bytes
  // of a 5 x 3 RGBA32 texture therefore all differ: byte 0 is 11, byte 1 is 48, and byte 7 is 270,
  // kept as 14.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return texture;
}

// Binary mode keeps the bytes free of newline translation, which would damage a PNG on some
// platforms. A file that can't be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// ---- PNG ----

TEST(Png, RoundTripsKeepLayoutSizeAndEveryByte) {
  engine::testing::TestRun run;
  for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
    const Texture2D original = Numbered(5, 3, format);
    const auto png = engine::EncodeToPNG(original);
    // Starts at another size and in the other format, so the checks below pass only if loading
    // replaces both with what the PNG holds.
    Texture2D decoded(1, 1, format == TextureFormat::RGBA32 ? TextureFormat::RGB24 : TextureFormat::RGBA32);
    ASSERT_TRUE(engine::LoadImage(decoded, png));
    EXPECT_EQ(decoded.format(), format);
    EXPECT_EQ(decoded.width(), 5);
    EXPECT_EQ(decoded.height(), 3);
    const std::span<const std::uint8_t> want = original.GetRawTextureData(), got = decoded.GetRawTextureData();
    // Equal with both ends given compares the lengths too, so a decoded buffer that is too short
    // or too long fails instead of being read past its end.
    EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin(), got.end())) << engine::BytesPerPixel(format);
  }
}

// Reads the PNG with libpng itself instead of LoadImage: a flip made both in writing and in
// reading would cancel out in a round trip and go unseen there.
TEST(Png, ThePngsFirstRowIsTheTexturesTopRow) {
  engine::testing::TestRun run;
  Texture2D texture(1, 2, TextureFormat::RGB24);
  texture.SetPixels(std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}});  // row 0 red, row 1 blue
  const auto png = engine::EncodeToPNG(texture);

  png_image image{};
  // libpng's simplified reader wants the struct zeroed and its version set before the first call,
  // or it refuses to begin.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  // Set after the header is read, because beginning the read fills in the file's own format.
  // Changing it here asks for three bytes a pixel in red, green, blue order.
  image.format = PNG_FORMAT_RGB;
  std::uint8_t rows[6];
  // The stride of 3 is one row of one RGB pixel. Being positive, it puts the picture's top row
  // first in the buffer, so rows[0..2] are the top and rows[3..5] the bottom.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rows, 3, nullptr));
  EXPECT_EQ((std::vector<int>{rows[0], rows[1], rows[2]}), (std::vector<int>{0, 0, 255})) << "top row";
  EXPECT_EQ((std::vector<int>{rows[3], rows[4], rows[5]}), (std::vector<int>{255, 0, 0})) << "bottom row";
}

struct RefusedCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

// Goes from input with no PNG in it, through damaged ones, to two whole PNGs with one side a
// single pixel over the limit, which leaves their size as the only ground for refusal.
std::vector<RefusedCase> RefusedCases() {
  const auto good = engine::EncodeToPNG(Numbered(64, 64, TextureFormat::RGBA32));
  auto corrupt = good;
  corrupt[corrupt.size() / 2] ^= 0xff;  // inside the pixel data: its checksum no longer holds
  return {
      {"no bytes", {}},
      {"not a PNG", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}},
      {"the signature alone", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
      {"cut in half", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"a damaged byte", corrupt},
      {"too wide", engine::EncodeToPNG(Texture2D(engine::kMaxImageSide + 1, 1, TextureFormat::RGB24))},
      {"too tall", engine::EncodeToPNG(Texture2D(1, engine::kMaxImageSide + 1, TextureFormat::RGB24))},
  };
}

TEST(Png, WhatIsNotAWholePngOfAllowedSizeReadsAsNoneWithAWarning) {
  engine::testing::TestRun run;
  for (const auto& c : RefusedCases()) {
    Texture2D texture = Numbered(2, 2, TextureFormat::RGBA32);
    // A copy, since the raw data is a view of the texture's own bytes and would show any change on
    // both sides of the comparison.
    const auto before = std::vector<std::uint8_t>(texture.GetRawTextureData().begin(), texture.GetRawTextureData().end());
    // Counted anew for each case, so that each refusal must add exactly one line and the last
    // entry read below belongs to this case.
    const auto lines = run.LogLines().size();
    EXPECT_FALSE(engine::LoadImage(texture, c.bytes)) << c.what;
    EXPECT_EQ(texture.width(), 2) << c.what;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), texture.GetRawTextureData().begin())) << c.what;
    ASSERT_EQ(run.LogLines().size(), lines + 1) << c.what;
    EXPECT_TRUE(run.LogLines().back().starts_with("Could not read the PNG: ")) << c.what << ": " << run.LogLines().back();
    EXPECT_EQ(run->log().Entries().back().level, engine::LogLevel::Warning) << c.what;
  }
}

// The limit itself is allowed: together with the refused cases one pixel larger, this pins the
// boundary from both sides.
TEST(Png, APictureAsLargeAsAllowedIsRead) {
  engine::testing::TestRun run;
  Texture2D texture(1, 1);
  EXPECT_TRUE(engine::LoadImage(texture, engine::EncodeToPNG(Texture2D(engine::kMaxImageSide, 1, TextureFormat::RGB24))));
  EXPECT_EQ(texture.width(), engine::kMaxImageSide);
}

// ---- pixels ----

struct AddressCase {
  TextureWrapMode wrap;
  int x, y;
  int expectX, expectY;  // the pixel read
};

// Each axis is handled on its own: clamping (1, -7) keeps x and gives (1, 0). Repeating must also
// bring negatives into range, where C++'s % alone would not: -4 % 3 is -1, but the pixel wanted is
// 2.
constexpr AddressCase kAddressing[] = {
    {TextureWrapMode::Clamp, 1, 1, 1, 1},   {TextureWrapMode::Clamp, -1, 0, 0, 0},
    {TextureWrapMode::Clamp, 5, 1, 2, 1},   {TextureWrapMode::Clamp, 1, -7, 1, 0},
    {TextureWrapMode::Clamp, 9, 9, 2, 1},   {TextureWrapMode::Repeat, 1, 1, 1, 1},
    {TextureWrapMode::Repeat, -1, 0, 2, 0}, {TextureWrapMode::Repeat, 3, 0, 0, 0},
    {TextureWrapMode::Repeat, 7, -1, 1, 1}, {TextureWrapMode::Repeat, -4, 3, 2, 1},
};

TEST(Texture2D, GetPixelClampsOrRepeatsOutsideTheTexture) {
  // 3 x 2: the pixel at (x, y) has red x/3 and green y/2.
  Texture2D texture(3, 2);
  std::vector<Color> colors;
  // Filled with x running fastest, so pixel (x, y) is at y * 3 + x, the index used to look up the
  // expected colour. The channels are whole byte values (0, 85, 170 and 0, 255), so storing them
  // in eight bits loses nothing.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) colors.push_back({x * 85 / 255.f, y * 255 / 255.f, 0, 1});
  ASSERT_TRUE(texture.SetPixels(colors));
  for (const auto& c : kAddressing) {
    texture.wrapMode = c.wrap;
    const Color got = texture.GetPixel(c.x, c.y);
    EXPECT_EQ(got, colors[static_cast<std::size_t>(c.expectY * 3 + c.expectX)])
        << (c.wrap == TextureWrapMode::Clamp ? "clamp " : "repeat ") << c.x << "," << c.y;
  }
}

TEST(Texture2D, PixelsAreStoredRowByRowFromTheBottomInTheRawLayout) {
  engine::testing::TestRun run;
  Texture2D rgba(2, 2), rgb(2, 2, TextureFormat::RGB24);
  const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 0.2f}, {0, 0, 1, 1}, {1, 1, 1, 0}};
  ASSERT_TRUE(rgba.SetPixels(colors));
  ASSERT_TRUE(rgb.SetPixels(colors));
  // (0, 1), the first pixel of row 1, starts at byte 4 * (0 + 1 * 2).
  EXPECT_EQ(rgba.GetRawTextureData()[8 + 2], 255);
  // The second pixel's alpha: 0.2 * 255 = 51.
  EXPECT_EQ(rgba.GetRawTextureData()[4 + 3], 51);
  // With three bytes a pixel, row 1 starts at 3 * (0 + 1 * 2) = 6, and its blue is two bytes on.
  EXPECT_EQ(rgb.GetRawTextureData()[6 + 2], 255);
  EXPECT_EQ(rgba.GetPixels(), (std::vector<Color>{colors[0], {0, 1, 0, 0.2f}, colors[2], colors[3]}));
  EXPECT_EQ(rgb.GetPixel(1, 1), (Color{1, 1, 1, 1})) << "RGB24 reads as opaque";

  // A wrong count is refused as a whole, so the first pixel keeps its colour. The raw load after
  // it is one byte short of 2 * 2 * 4 = 16.
  EXPECT_FALSE(rgba.SetPixels(std::vector<Color>(3)));
  EXPECT_EQ(rgba.GetPixel(0, 0), colors[0]);
  EXPECT_FALSE(rgba.LoadRawTextureData(std::vector<std::uint8_t>(15)));
  EXPECT_TRUE(run.Logged("SetPixels needs 4 colours, not 3"));
}

TEST(Texture2D, BilinearReadsBlendTheNearestPixels) {
  Texture2D texture(2, 1);
  texture.SetPixels(std::vector<Color>{{0, 0, 0, 1}, {1, 1, 1, 1}});
  texture.wrapMode = TextureWrapMode::Clamp;
  // Pixel centres lie at 0.25 and 0.75 here, so the blend position is u * 2 - 0.5: 0.5 gives 0.5,
  // halfway, and 0.375 gives 0.25. At u = 0 it is -0.5, halfway to the pixel left of the edge,
  // which is black again when clamped and the white one when repeated.
  EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.5f, 0.5f).r, 0.5f);
  EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.25f, 0.5f).r, 0) << "a pixel's centre reads that pixel";
  EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.375f, 0.5f).r, 0.25f);
  EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0, 0).r, 0) << "clamped at the edge";
  texture.wrapMode = TextureWrapMode::Repeat;
  EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0, 0.5f).r, 0.5f) << "repeated: half of the far pixel";
}

TEST(Sprite, ACutOfATextureWithItsPivotInPixelsAndBoundsInUnits) {
  engine::testing::TestRun run;
  auto texture = std::make_shared<Texture2D>(256, 128);
  auto sprite = engine::Sprite::Create(texture, {0, 0, 200, 100}, {0.5f, 0}, 100);
  ASSERT_TRUE(sprite);
  // The pivot goes in as a fraction of the rectangle and comes out in pixels: 0.5 * 200 = 100. At
  // 100 pixels a unit the sprite is 2 x 1 units, and with its pivot at the bottom middle its
  // centre is half a unit up.
  EXPECT_EQ(sprite->pivot(), (engine::Vector2{100, 0}));
  EXPECT_EQ(sprite->bounds(), (engine::Bounds{{0, 0.5f, 0}, {1, 0.5f, 0}}));
  EXPECT_EQ(sprite->texture(), texture);
  // Starting at x = 100, a width of 200 reaches 300, past the texture's 256.
  EXPECT_FALSE(engine::Sprite::Create(texture, {100, 0, 200, 100}, {0.5f, 0.5f}));
  EXPECT_FALSE(engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}));
  EXPECT_TRUE(run.Logged("Could not create a sprite: its rectangle must lie inside its texture"));
}

// ---- the frame buffer and captures ----

engine::SpriteRenderer& Drawn(engine::GameObject& object) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(engine::Sprite::Create(std::make_shared<Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}));
  return renderer;
}

// A scene with one object for each reason to be seen or left out of a picture. The captures name
// objects by their path from the root, so parents that hide their children matter as much as the
// renderers.
struct CaptureFixture {
  engine::testing::TestRun run;
  // Must stay declared after run: members are initialised in order of declaration, and this one is
  // taken from run's active scene.
  engine::Scene& scene = *run->activeScene();

  CaptureFixture() {
    Drawn(scene.CreateObject("Model"));
    auto& hidden = scene.CreateObject("Logos");
    Drawn(scene.CreateObject("Logo", hidden));
    // Only the parent is switched off; Logo must drop out through it.
    hidden.SetActive(false);
    Drawn(scene.CreateObject("Off")).enabled = false;
    auto& ui = scene.CreateObject("UI");
    ui.AddComponent<engine::CanvasGroup>().alpha = 0;
    scene.CreateObject("Button", ui).AddComponent<engine::Image>();
    auto& hud = scene.CreateObject("Hud");
    // Half transparent still counts as visible, against the alpha of 0 above.
    hud.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    scene.CreateObject("Score", hud).AddComponent<engine::Text>();
    scene.CreateObject("Nothing");
  }
};

TEST(ScreenCapture, RecordsWhatThePictureHoldsAndWritesItOneFrameLater) {
  CaptureFixture f;
  const auto file = f.run.dataFolder() / "shots" / "screenshot.png";
  // The folder is made first, so the missing file checked below can only mean that it is not
  // written yet.
  std::filesystem::create_directories(file.parent_path());
  engine::ScreenCapture::CaptureScreenshot("shots/screenshot.png");
  f.run.Frames(1);
  const auto& display = f.run->display();
  ASSERT_EQ(display.captures().size(), 1u);
  const auto& shot = display.captures().front();
  EXPECT_EQ(shot.file, "shots/screenshot.png");
  EXPECT_EQ(shot.frame, f.run->clock().frameCount);
  // Not Logos/Logo (inactive), Off (renderer disabled), UI/Button (group alpha 0), Nothing (draws nothing).
  EXPECT_EQ(shot.visible, (std::vector<std::string>{"Model", "Hud/Score"}));
  EXPECT_FALSE(std::filesystem::exists(file));

  // The first frame recorded the capture; this second one writes the file. The record count
  // checked at the end shows that writing adds no further record.
  f.run.Frames(1);
  ASSERT_TRUE(std::filesystem::exists(file));
  Texture2D picture(1, 1);
  ASSERT_TRUE(engine::LoadImage(picture, ReadFile(file)));
  EXPECT_EQ(picture.format(), TextureFormat::RGB24);
  EXPECT_EQ(picture.width(), f.run->screen().width());
  EXPECT_EQ(picture.height(), f.run->screen().height());
  EXPECT_EQ(display.captures().size(), 1u);
}

TEST(ScreenCapture, APathOutsideTheDataFolderIsRefused) {
  CaptureFixture f;
  for (const std::string file : {"../outside.png", "/tmp/outside.png", ""}) {
    engine::ScreenCapture::CaptureScreenshot(file);
    EXPECT_TRUE(f.run.Logged("Screen capture refused: '" + file + "' is not a file inside the data folder")) << file;
  }
  // Two frames, because an accepted request would be recorded in the first and written in the
  // second.
  f.run.Frames(2);
  EXPECT_TRUE(f.run->display().captures().empty());
  EXPECT_FALSE(std::filesystem::exists(f.run.dataFolder().parent_path() / "outside.png"));
}

TEST(FrameBuffer, HasTheScreensSizeAndIsReadIntoATextureAtTheEndOfAFrame) {
  CaptureFixture f;
  // Set before the frame runs, which then gives the frame buffer this size.
  f.run->screen().portraitWidth = 40;
  f.run->screen().portraitHeight = 30;
  f.run->display().clearColor = {0, 0.2f, 1, 1};
  f.run.Frames(1);
  const auto& frame = f.run->display().frameBuffer();
  EXPECT_EQ(frame.width, 40);
  EXPECT_EQ(frame.height, 30);

  Texture2D photo(40, 30, TextureFormat::RGB24, false);
  photo.ReadPixels({0, 0, 40, 30}, 0, 0);
  photo.Apply();
  // The far corner shows that the copy reached the last column and row. The clear colour's green
  // of 0.2 is stored as 51.
  EXPECT_EQ(photo.GetPixel(39, 29), (Color{0, 51 / 255.f, 1, 1}));
  EXPECT_EQ(photo.updateCount(), 1);
  // No screenshot was asked for here: reading the pixels leaves a capture record itself, listing
  // the same visible objects.
  ASSERT_EQ(f.run->display().captures().size(), 1u);
  EXPECT_EQ(f.run->display().captures().front().file, "");
  EXPECT_EQ(f.run->display().captures().front().visible, (std::vector<std::string>{"Model", "Hud/Score"}));

  // Reaches x = 50 and y = 40 on a 40 x 30 screen, while the 20 x 20 target area fits in the
  // texture, so the screen's edge is what brings the warning.
  photo.ReadPixels({30, 20, 20, 20}, 0, 0);
  EXPECT_TRUE(f.run.Logged("ReadPixels: part of the rectangle lies outside the screen or the texture"));
}

}  // namespace
