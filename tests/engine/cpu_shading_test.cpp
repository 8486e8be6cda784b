// Materials evaluated on the CPU: a picture read back through its image's material is what the
// shader model makes of it; without a model it is the picture unchanged.
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "engine/render/shader_model.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui_image.hpp"

namespace {

// Opaque red at x = 0 and opaque blue at x = 1, so a test can tell the two pixels apart. The name
// is what Image::sprite reads back after SetSprite.
std::shared_ptr<engine::Sprite> TwoPixels() {
  auto texture = std::make_shared<engine::Texture2D>(2, 1);
  texture->SetPixels(std::vector<engine::Color>{{1, 0, 0, 1}, {0, 0, 1, 1}});
  auto sprite = engine::Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f});
  sprite->name = "two";
  return sprite;
}

TEST(CpuShading, AnImageShowsItsSpriteThroughTheMaterialsShaderModel) {
  engine::testing::TestRun t;
  // Models are found by shader name, so this must match the name given to the material's Shader
  // below. The model reads the source and writes its result to a separate texture; alpha passes
  // through unscaled.
  engine::RegisterShaderModel("Test/Dim", [](const engine::Material& m, const engine::Texture2D& source, engine::Texture2D& out) {
    auto pixels = source.GetPixels();
    for (auto& c : pixels) c = {c.r * m.GetFloat("_Amount"), c.g * m.GetFloat("_Amount"), c.b * m.GetFloat("_Amount"), c.a};
    out.SetPixels(pixels);
  });
  auto& image = t->CreateObject("picture").AddComponent<engine::Image>();
  EXPECT_FALSE(image.Shown()) << "no sprite asset, nothing to show";
  image.SetSprite(TwoPixels());
  EXPECT_EQ(image.sprite, "two");
  EXPECT_EQ(image.Shown(), image.spriteAsset()->texture()) << "without a material the sprite's own texture";

  image.material = std::make_shared<engine::Material>(engine::Shader{"Test/Dim", {"_Amount"}});
  image.material->SetFloat("_Amount", 0.5f);
  const auto shown = image.Shown();
  ASSERT_TRUE(shown);
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(engine::ToColor32(shown->GetPixel(0, 0)), (engine::Color32{128, 0, 0, 255})) << "half of red, in bytes";
  EXPECT_EQ(image.spriteAsset()->texture()->GetPixel(0, 0), (engine::Color{1, 0, 0, 1})) << "the sprite is left alone";

  image.material = std::make_shared<engine::Material>(engine::Shader{"Test/NoModel", {}});
  EXPECT_EQ(image.Shown()->GetPixel(1, 0), (engine::Color{0, 0, 1, 1})) << "a shader without a model shows the picture";

  image.sprite = "another";
  EXPECT_FALSE(image.spriteAsset()) << "a sprite named afresh is not the asset set before";
}

TEST(ParticleLifetime, AConstantStartLifetimeIsItsOwnMaximum) {
  engine::testing::TestRun t;
  auto& effect = t->CreateObject("flake").AddComponent<engine::ParticleSystem>();
  // A single number sets both ends of the range, so code that reads constantMax needs no special
  // case for a constant.
  effect.startLifetime = 0.6f;
  EXPECT_FLOAT_EQ(effect.startLifetime.constantMax, 0.6f);
  EXPECT_FLOAT_EQ(effect.startLifetime.constantMin, 0.6f);
  effect.loop = false;
  effect.duration = 0.1f;
  // Without looping, emission ends at 0.1 s and the longest life is 1 s, so the effect is over by
  // 1.1 s. The two waits check at 0.9 s and 1.2 s, on either side of that. Judged by the shortest
  // life it would have ended by 0.3 s.
  effect.startLifetime = {0.2f, 1.0f};
  effect.Play();
  t.Wait(0.9);
  EXPECT_TRUE(effect.isPlaying()) << "the longest lifetime counts";
  t.Wait(0.3);
  EXPECT_FALSE(effect.isPlaying());
}

TEST(BuiltinResources, ARevisionChangesWithEveryRegistration) {
  engine::testing::TestRun t;
  // Zero is kept for names with no registration, so a registered name must give something else.
  EXPECT_EQ(engine::Resources::Revision("revision/none"), 0u);
  engine::Resources::Register<int>("revision/a", [] { return std::make_shared<int>(1); });
  const auto first = engine::Resources::Revision("revision/a");
  EXPECT_NE(first, 0u);
  // Reading a revision must not change it; only the second Register below may, even though the
  // name and type stay the same.
  EXPECT_EQ(engine::Resources::Revision("revision/a"), first);
  engine::Resources::Register<int>("revision/a", [] { return std::make_shared<int>(2); });
  EXPECT_NE(engine::Resources::Revision("revision/a"), first);
}

}  // namespace
