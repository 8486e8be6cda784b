// The player's `expect sprite` on a small scene of the test's own: a UI image whose sprite a button
// swaps, and sprite renderers in the world.
#include <gtest/gtest.h>

#include "engine/media/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "play.hpp"

namespace {

// The name is what expect sprite compares; the 8 by 8 texture is there so that a sprite can be
// created.
engine::SpriteRef Named(const std::string& name) {
  auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), {0, 0, 8, 8}, {0.5f, 0.5f});
  sprite->name = name;
  return sprite;
}

// The objects stand for different outcomes in the tests: Sound swaps its sprite, Hidden has an
// image but is inactive, Logo has no image or renderer, and Blank has a renderer with no sprite
// set.
void BuildStage(engine::Scene& s) {
  auto& canvas = s.CreateObject("Canvas");
  auto& sound = s.CreateObject("Sound", canvas).AddComponent<engine::Image>();
  sound.sprite = "soundOn";
  engine::Ref<engine::Image> soundRef(sound);
  // The listener runs at the tap, after BuildStage has returned, so it captures an engine Ref by
  // value instead of the local reference.
  s.CreateObject("Mute", canvas).AddComponent<engine::Button>().AddListener([soundRef] { soundRef->sprite = "soundOff"; });
  auto& hidden = s.CreateObject("Hidden", canvas);
  hidden.AddComponent<engine::Image>().sprite = "star";
  hidden.SetActive(false);
  s.CreateObject("Logo", canvas);
  s.CreateObject("Hero").AddComponent<engine::SpriteRenderer>().SetSprite(Named("hero_idle"));
  s.CreateObject("Blank").AddComponent<engine::SpriteRenderer>();
}

using playtest::Has;

playtest::Result Play(const std::string& text) {
  player::Options options;
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Stage", BuildStage);
  options.build = build;
  return playtest::Play(text, options);
}

// Sound is read before and after the tap, so the check must see the current sprite and not the
// first one; Hero covers the renderer in the world.
TEST(PlayerLooks, ExpectSpriteReadsAUiImageOrASpriteRenderer) {
  auto r = Play(
      "boot\n"
      "expect sprite Canvas/Sound soundOn\n"
      "tap */Mute\n"
      "expect sprite */Sound soundOff\n"
      "expect sprite Hero hero_idle\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(r, "expect ok sprite Hero hero_idle")) << r.output;
}

// Hidden really does hold star, so that case fails because the object is inactive and not because
// of the name. Each case boots afresh, with Sound still on soundOn.
TEST(PlayerLooks, ExpectSpriteFailsWithWhatWasExpectedAndWhatWasFound) {
  struct Case {
    std::string command;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"expect sprite */Sound soundOff", "expected '*/Sound' to show the sprite 'soundOff', found 'soundOn'"},
      {"expect sprite Hero hero_run", "expected 'Hero' to show the sprite 'hero_run', found 'hero_idle'"},
      {"expect sprite Blank hero_idle", "expected 'Blank' to show the sprite 'hero_idle', found no sprite"},
      {"expect sprite */Logo soundOn", "'*/Logo' has no image or sprite renderer"},
      {"expect sprite */Hidden star", "'*/Hidden' is hidden"},
      {"expect sprite */Nowhere star", "no object at '*/Nowhere'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    auto r = Play("boot\n" + c.command + "\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(Has(r, c.reason)) << r.output;
  }
}

}  // namespace
