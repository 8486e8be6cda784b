/*
 * Exercises resource lookup, texture scaling and the calling of a script method with text
 * arguments. Resources and templates are registered first and then loaded by path and type;
 * textures are rescaled in place; the method is found through its class description. Failure shows
 * as an empty result or a false return, which the tests check beside the good case.
 */
#include <gtest/gtest.h>

#include "engine/core/bindings.hpp"
#include "engine/media/texture_scale.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/test_run.hpp"

namespace {

struct Note {
  std::string text;
};
struct Other {};

// Pixels are given row by row from (0, 0), so black lies on the diagonal (0, 0), (1, 1). The mean
// of the four is 0.5 in each colour channel.
engine::Texture2D Checker() {
  engine::Texture2D texture(2, 2);
  const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
  const engine::Color pixels[] = {black, white, white, black};
  texture.SetPixels(pixels);
  return texture;
}

}  // namespace

TEST(BuiltinResources, FoundByPathAndTypeOnly) {
  engine::testing::TestRun t;
  engine::Resources::Register<Note>("details/notes/first", [] { return std::make_shared<Note>(Note{"hello"}); });
  ASSERT_TRUE(engine::Resources::Load<Note>("details/notes/first"));
  EXPECT_EQ(engine::Resources::Load<Note>("details/notes/first")->text, "hello");
  EXPECT_FALSE(engine::Resources::Load<Other>("details/notes/first")) << "another type is none";
  EXPECT_FALSE(engine::Resources::Load<Note>("details/notes/missing"));
  // Each load is its own copy.
  engine::Resources::Load<Note>("details/notes/first")->text = "changed";
  EXPECT_EQ(engine::Resources::Load<Note>("details/notes/first")->text, "hello");
}

TEST(BuiltinResources, AnAsyncLoadIsDoneOnTheNextFrame) {
  engine::testing::TestRun t;
  engine::Resources::Register<Note>("details/notes/later", [] { return std::make_shared<Note>(Note{"later"}); });
  auto request = engine::LoadResourceAsync<Note>("details/notes/later");
  // A path that is not registered still gives a request. It finishes like the other one but with
  // no asset, so isDone alone does not mean success.
  auto missing = engine::LoadResourceAsync<Note>("details/notes/none");
  EXPECT_FALSE(request->isDone());
  EXPECT_FALSE(request->asset());
  t.Frames(1);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->asset()->text, "later");
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->asset());
}

TEST(BuiltinResources, TemplatesComeFromTheRunsTemplateRegistry) {
  engine::testing::TestRun t;
  EXPECT_FALSE(engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Letter"));
  t->RegisterTemplate("Prefabs/Letter", [](engine::GameObject&) {});
  const auto found = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Letter");
  ASSERT_TRUE(found);
  // The loaded template's name is the path it was registered under, which is what Instantiate
  // takes.
  EXPECT_EQ(t->Instantiate(found->name).name, "Prefabs/Letter");
}

TEST(TextureScale, PointKeepsPixelsAndBilinearBlendsThem) {
  engine::testing::TestRun t;
  auto point = Checker();
  ASSERT_TRUE(engine::Rescale(point, 4, 4, engine::FilterMode::Point));
  EXPECT_EQ(point.width(), 4);
  EXPECT_EQ(point.GetPixel(0, 0), (engine::Color{0, 0, 0, 1}));
  // Each source pixel becomes a 2 by 2 block: (1, 1) still lies in the block of source (0, 0),
  // while x = 2 falls to source (1, 0), which is white.
  EXPECT_EQ(point.GetPixel(1, 1), (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(point.GetPixel(2, 0), (engine::Color{1, 1, 1, 1}));

  auto smooth = Checker();
  ASSERT_TRUE(engine::Rescale(smooth, 1, 1, engine::FilterMode::Bilinear));
  EXPECT_NEAR(smooth.GetPixel(0, 0).r, 0.5f, 0.01f) << "one pixel for four: their mean";
  EXPECT_EQ(smooth.wrapMode, engine::TextureWrapMode::Repeat) << "the wrap mode is left as it was";
}

TEST(TextureScale, RefusesWhatCannotBeRead) {
  engine::testing::TestRun t;
  auto locked = Checker();
  locked.isReadable = false;
  EXPECT_FALSE(engine::Rescale(locked, 4, 4, engine::FilterMode::Point));
  EXPECT_EQ(locked.width(), 2);
  auto texture = Checker();
  // A zero size is refused as well, and the texture keeps its old width.
  EXPECT_FALSE(engine::Rescale(texture, 0, 4, engine::FilterMode::Point));
  EXPECT_EQ(texture.width(), 2);
  const auto& white = engine::WhiteTexture();
  EXPECT_EQ(white->width(), 1);
  EXPECT_EQ(white->GetPixel(0, 0), (engine::Color{1, 1, 1, 1}));
  // Repeated calls hand out one shared texture, not copies.
  EXPECT_EQ(white.get(), engine::WhiteTexture().get());
}

namespace {
enum class Shade { Light, Dark };
constexpr std::string_view kShades[] = {"Light", "Dark"};
// The argument picks the overload by its type; its value is not read. The names stand in the order
// of the enumerators, so Dark is at index 1.
std::span<const std::string_view> EnumNames(Shade) { return kShades; }

struct Painter : engine::Script<Painter> {
  static void Describe(engine::ClassBuilder<Painter>& c) { c.Name("Painter").Method("Paint", &Painter::Paint); }
  void Paint(Shade shade) { last = shade; }
  Shade last = Shade::Light;
};
}  // namespace

TEST(Bindings, AnEnumerationIsPassedByNameOrNumber) {
  engine::testing::TestRun t;
  auto& painter = t->CreateObject("painter").AddComponent<Painter>();
  const auto* paint = painter.Class().FindMethod("Paint");
  ASSERT_TRUE(paint);
  EXPECT_TRUE(paint->Call(painter, {"Dark"}).ok);
  EXPECT_EQ(painter.last, Shade::Dark);
  // A number is taken as the enumerator's value, so "0" is Light and undoes the call before.
  EXPECT_TRUE(paint->Call(painter, {"0"}).ok);
  EXPECT_EQ(painter.last, Shade::Light);
  EXPECT_FALSE(paint->Call(painter, {"Purple"}).ok);
}
