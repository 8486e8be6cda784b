// Materials, renderers and their bounds, visibility callbacks, particles and HTML colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/media/sprite.hpp"
#include "engine/render/color_utility.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "probe.hpp"

namespace {

using engine::Bounds;
using engine::Color;
using engine::Vector3;

// ---- HTML colours ----

struct HtmlCase {
  const char* text;
  bool parses;
  // What the output variable must hold afterwards, which for text that does not parse is the
  // colour it had before.
  Color color;
};

// Matches none of the parsed colours in the table, so a failed parse that writes to its output is
// noticed.
constexpr Color kUnchanged{0.1f, 0.2f, 0.3f, 0.4f};

// In the short forms each digit is doubled: the 8 in "#f808" becomes 88 hex, which is 136. Only 3,
// 4, 6 or 8 digits are accepted, and the "#" is required. Names ignore case, but "grey" is known
// and "gray" is not, and spaces inside or after the text make it fail.
const HtmlCase kHtml[] = {
    {"#F00", true, {1, 0, 0, 1}},
    {"#f808", true, {1, 136 / 255.f, 0, 136 / 255.f}},
    {"#ff8000", true, {1, 128 / 255.f, 0, 1}},
    {"#00FF0080", true, {0, 1, 0, 128 / 255.f}},
    {"red", true, {1, 0, 0, 1}},
    {"Lime", true, {0, 1, 0, 1}},
    {"darkblue", true, {0, 0, 160 / 255.f, 1}},
    {"lightblue", true, {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
    {"grey", true, {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"orange", true, {1, 165 / 255.f, 0, 1}},
    {"brown", true, {165 / 255.f, 42 / 255.f, 42 / 255.f, 1}},
    {"magenta", true, {1, 0, 1, 1}},
    {"", false, kUnchanged},
    {"#", false, kUnchanged},
    {"#12", false, kUnchanged},
    {"#12345", false, kUnchanged},
    {"#1234567", false, kUnchanged},
    {"#123456789", false, kUnchanged},
    {"#GG0000", false, kUnchanged},
    {"ff0000", false, kUnchanged},
    {"gray", false, kUnchanged},
    {"light blue", false, kUnchanged},
    {"#ff0000 ", false, kUnchanged},
};

TEST(ColorUtility, ParsesHtmlColoursAsTheEngineDoes) {
  for (const auto& c : kHtml) {
    // Reset for each row, or a colour parsed earlier would hide a failed parse that changes its
    // output.
    Color color = kUnchanged;
    EXPECT_EQ(engine::ColorUtility::TryParseHtmlString(c.text, color), c.parses) << "'" << c.text << "'";
    EXPECT_EQ(color, c.color) << "'" << c.text << "'";
  }
}

// ---- materials ----

engine::MaterialRef Board() {
  // Each call makes a separate material, so tests can compare materials by pointer. The last
  // argument is the shader's render queue, the value a material reports until it sets its own.
  auto material = std::make_shared<engine::Material>(engine::Shader{"Board", {"_MainTex", "_MaskTex", "_Color"}, 2000});
  material->name = "BoardMat";
  return material;
}

// A renderer holds either a shared material or its own. Calling material() on a shared one copies
// it, puts the copy in its place and returns the same copy from then on, while sharedMaterial()
// hands out whatever is in place without copying. A caller who only wants to read should therefore
// use sharedMaterial().
TEST(Material, ARenderersOwnMaterialIsMadeOnFirstUseAndReachesNoOtherRenderer) {
  engine::testing::TestRun run;
  auto& scene = *run->activeScene();
  auto& first = scene.CreateObject("First").AddComponent<engine::MeshRenderer>();
  auto& second = scene.CreateObject("Second").AddComponent<engine::MeshRenderer>();
  const auto shared = Board();
  first.SetSharedMaterial(shared);
  second.SetSharedMaterial(shared);

  const auto own = first.material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "BoardMat (Instance)");
  EXPECT_EQ(first.material(), own) << "made once";
  EXPECT_EQ(first.sharedMaterial(), own) << "the copy is what the renderer now draws with";
  own->SetColor({1, 0, 0, 1});
  EXPECT_EQ(shared->color(), Color{}) << "the original is untouched";
  EXPECT_EQ(second.sharedMaterial(), shared);

  second.sharedMaterial()->SetFloat("_PixelCountU", 20);
  EXPECT_EQ(shared->GetFloat("_PixelCountU"), 20) << "through sharedMaterial the original changes";
  EXPECT_EQ(own->GetFloat("_PixelCountU"), 0);

  const auto given = Board();
  second.SetMaterial(given);
  EXPECT_EQ(second.material(), given) << "a material given as the renderer's own is not copied";
  // Setting a shared material ends the renderer's ownership, so the next material() call has to
  // copy again.
  second.SetSharedMaterial(shared);
  EXPECT_NE(second.material(), shared) << "a shared one is copied again";

  auto& parts = scene.CreateObject("Parts").AddComponent<engine::SkinnedMeshRenderer>();
  parts.SetSharedMaterials({shared, Board()});
  // With several materials the copying is done slot by slot, and the copies replace the shared
  // list.
  const auto copies = parts.materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], shared);
  EXPECT_EQ(parts.sharedMaterials(), copies);
  EXPECT_EQ(engine::MeshRenderer().material(), nullptr) << "no material, no copy";
}

// HasProperty answers from the shader's list of names, while values, offsets and scales are stored
// under whatever name is given. "_BumpMap" is not in that list and still keeps its offset.
TEST(Material, PropertiesOfItsShaderTexturesPerNameAndTheRenderQueue) {
  const auto material = Board();
  EXPECT_TRUE(material->HasProperty("_MaskTex"));
  EXPECT_FALSE(material->HasProperty("_Alpha"));
  material->SetFloat("_Alpha", 1);
  EXPECT_FALSE(material->HasProperty("_Alpha")) << "a value does not declare a property";

  auto canvas = std::make_shared<engine::Texture2D>(4, 4);
  // The main texture is the one named "_MainTex"; the other texture names keep their own texture,
  // offset and scale. A scale that was never set reads as (1, 1).
  material->SetMainTexture(canvas);
  EXPECT_EQ(material->GetTexture("_MainTex"), canvas);
  EXPECT_EQ(material->GetTexture("_MaskTex"), nullptr);
  material->SetMainTextureOffset({0.25f, 0});
  material->SetTextureOffset("_BumpMap", {0.5f, 0});
  material->SetMainTextureScale({1.f / 3, 0.5f});
  EXPECT_EQ(material->mainTextureOffset(), (engine::Vector2{0.25f, 0}));
  EXPECT_EQ(material->GetTextureOffset("_BumpMap"), (engine::Vector2{0.5f, 0}));
  EXPECT_EQ(material->GetTextureScale("_BumpMap"), (engine::Vector2{1, 1}));
  EXPECT_EQ(material->mainTextureScale(), (engine::Vector2{1.f / 3, 0.5f}));

  EXPECT_EQ(material->renderQueue(), 2000);
  material->SetRenderQueue(1997);
  EXPECT_EQ(material->renderQueue(), 1997);
  // Here -1 is not stored as a queue but removes the material's own value.
  material->SetRenderQueue(-1);
  EXPECT_EQ(material->renderQueue(), 2000) << "back to the shader's";
}

// ---- bounds ----

engine::SpriteRef Square(float pixels, engine::Vector2 pivot) {
  auto texture = std::make_shared<engine::Texture2D>(static_cast<int>(pixels), static_cast<int>(pixels));
  // At 100 pixels per unit, Square(200) is 2 units wide. The pivot is a fraction of the size: (0,
  // 0) puts the object's position at the lower left corner, (0.5, 0.5) at the centre.
  auto sprite = engine::Sprite::Create(texture, {0, 0, pixels, pixels}, pivot, 100);
  sprite->name = "square";
  return sprite;
}

engine::MeshRef Quad() {
  auto mesh = std::make_shared<engine::Mesh>();
  // The vertices come first because SetTriangles checks its indices against them, and the normals
  // come last because they follow from the triangles. With this winding the first triangle's edges
  // (0, 1, 0) and (1, 1, 0) have the cross product (0, 0, -1); the reverse order would turn the
  // normals to +z.
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
  mesh->RecalculateNormals();
  return mesh;
}

TEST(Renderer, BoundsFollowSpriteMeshAndLineThroughTheirTransforms) {
  engine::testing::TestRun run;
  auto& scene = *run->activeScene();
  auto& sprite = scene.CreateObject("Sprite");
  sprite.transform().SetLocalPosition({10, 0, 0});
  auto& spriteRenderer = sprite.AddComponent<engine::SpriteRenderer>();
  spriteRenderer.SetSprite(Square(200, {0, 0}));
  EXPECT_EQ(spriteRenderer.size, (engine::Vector2{2, 2}));
  // Bounds are a centre and half sizes. From its pivot at x = 10 the sprite spans 10 to 12, so the
  // centre is 11; flipped, it spans 8 to 10 and the centre is 9.
  EXPECT_EQ(spriteRenderer.bounds(), (Bounds{{11, 1, 0}, {1, 1, 0}}));
  spriteRenderer.flipX = true;
  EXPECT_EQ(spriteRenderer.bounds(), (Bounds{{9, 1, 0}, {1, 1, 0}})) << "mirrored about the pivot";

  auto& parent = scene.CreateObject("Parent");
  parent.transform().SetLocalScale({2, 2, 2});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  auto& board = scene.CreateObject("Board", parent);
  board.transform().SetLocalPosition({1, 0, 0});
  board.AddComponent<engine::MeshFilter>().mesh = Quad();
  const Bounds meshBounds = board.AddComponent<engine::MeshRenderer>().bounds();
  // The unit quad from local (1, 0) to (2, 1), scaled by 2 and turned a quarter about z.
  EXPECT_NEAR(meshBounds.center.x, -1, 1e-5);
  // The quad's centre (1.5, 0.5) in the parent's space becomes (3, 1) when scaled and (-1, 3) when
  // turned, since a quarter turn takes (x, y) to (-y, x).
  EXPECT_NEAR(meshBounds.center.y, 3, 1e-5);
  EXPECT_NEAR(meshBounds.extents.x, 1, 1e-5);
  EXPECT_NEAR(meshBounds.extents.y, 1, 1e-5);
  EXPECT_EQ(Quad()->normals().front(), (Vector3{0, 0, -1})) << "facing a camera that looks along +z";

  auto& line = scene.CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {0, 0, 0});
  line.SetPosition(1, {4, 2, 0});
  line.startWidth = 0.2f;
  line.endWidth = 0.5f;
  // The points alone give half sizes (2, 1, 0). Half of the wider width, 0.5 / 2 = 0.25, is added
  // on all three axes, so even a flat line has some depth.
  EXPECT_EQ(line.bounds(), (Bounds{{2, 1, 0}, {2.25f, 1.25f, 0.25f}}));
  line.SetPosition(2, {1, 1, 1});
  EXPECT_TRUE(run.Logged("LineRenderer: no point 2 of 2"));
}

TEST(Mesh, TrianglesMustNameVertices) {
  engine::testing::TestRun run;
  engine::Mesh mesh;
  mesh.name = "Board";
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // Three vertices allow the indices 0 to 2, so 3 is refused, and the next call is refused because
  // two indices make no triangle. Neither leaves anything behind, and the bounds come from the
  // vertices, with no triangles needed.
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_TRUE(mesh.triangles().empty());
  EXPECT_TRUE(run.Logged("Mesh Board: triangles need three indices each, every one naming a vertex"));
  EXPECT_EQ(mesh.bounds(), (Bounds{{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}));
}

// ---- visibility ----

class Watcher : public engine::Script<Watcher> {
 public:
  static void Describe(engine::ClassBuilder<Watcher>& c) { c.Name("Watcher"); }
  // Logged so that the order of the visibility callbacks against LateUpdate can be read from the
  // journal.
  void LateUpdate() override { probe::journal().push_back("LateUpdate"); }
  void OnBecameVisible() override { probe::journal().push_back("visible"); }
  void OnBecameInvisible() override { probe::journal().push_back("invisible"); }
};

// The members depend on their order: each reference is initialised from one declared above it, and
// the run comes first because it owns the scene that the rest live in.
struct ViewFixture {
  engine::testing::TestRun run;
  engine::Scene& scene = *run->activeScene();
  engine::GameObject& cameraObject = scene.CreateObject("Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& ship = scene.CreateObject("Ship");
  engine::SpriteRenderer& renderer = ship.AddComponent<engine::SpriteRenderer>();

  ViewFixture() {
    // Portrait 1080 x 1920 with half a height of 5: the view is 2.8125 units each side of x = 0.
    camera.orthographic = true;
    // The camera looks along +z, so a ship at z = 0 is 10 units in front of it.
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    renderer.SetSprite(Square(100, {0.5f, 0.5f}));  // one unit square around the ship
    ship.AddComponent<Watcher>();
    probe::journal().clear();
  }
  // The callbacks of one frame, after its LateUpdate.
  std::vector<std::string> Frame() {
    probe::journal().clear();
    run.Frames(1);
    std::vector<std::string> heard = probe::journal();
    EXPECT_FALSE(heard.empty()) << "LateUpdate ran";
    // LateUpdate is removed only from the front. If a callback came before it, the word stays in
    // the list and the comparison with the expected callbacks fails.
    if (!heard.empty() && heard.front() == "LateUpdate") heard.erase(heard.begin());
    return heard;
  }
};

using Heard = std::vector<std::string>;

// One change to the view and the callbacks it causes in the next frame. The callbacks report
// changes, so an empty list means that the ship stayed as it was, seen or unseen.
struct ViewStep {
  const char* what;
  std::function<void(ViewFixture&)> change;
  Heard heard;
};

// The steps build on each other and must run in this order on one fixture. The ship reaches half a
// unit to each side: at x = 3.2 its left edge is at 2.7, inside the limit of 2.8125, and at 3.4 it
// is at 2.9, outside. At y = 4.9 its lower edge is at 4.4, below the top at 5, and at 5.6 it is at
// 5.1.
const std::vector<ViewStep>& ViewSteps() {
  static const std::vector<ViewStep> steps = {
      {"in the middle of the view", [](ViewFixture&) {}, {"visible"}},
      {"partly out on the right", [](ViewFixture& f) { f.ship.transform().SetLocalPosition({3.2f, 0, 0}); }, {}},
      {"wholly out on the right", [](ViewFixture& f) { f.ship.transform().SetLocalPosition({3.4f, 0, 0}); },
       {"invisible"}},
      {"back", [](ViewFixture& f) { f.ship.transform().SetLocalPosition({0, 4.9f, 0}); }, {"visible"}},
      {"above the top", [](ViewFixture& f) { f.ship.transform().SetLocalPosition({0, 5.6f, 0}); }, {"invisible"}},
      {"behind the camera", [](ViewFixture& f) { f.ship.transform().SetLocalPosition({0, 0, -20}); }, {}},
      {"in front again", [](ViewFixture& f) { f.ship.transform().SetLocalPosition({0, 0, 0}); }, {"visible"}},
      {"renderer off", [](ViewFixture& f) { f.renderer.enabled = false; }, {"invisible"}},
      {"renderer on", [](ViewFixture& f) { f.renderer.enabled = true; }, {"visible"}},
      {"camera off", [](ViewFixture& f) { f.camera.enabled = false; }, {"invisible"}},
      {"camera on", [](ViewFixture& f) { f.camera.enabled = true; }, {"visible"}},
      {"a second camera far away",
       [](ViewFixture& f) {
         // This camera sees x from 97.1875 to 102.8125. When the ship jumps to 100 it leaves one
         // view and enters the other within a frame, and nothing is called, because visible means
         // seen by at least one camera.
         auto& other = f.scene.CreateObject("Other");
         other.transform().SetLocalPosition({100, 0, -10});
         other.AddComponent<engine::Camera>().orthographic = true;
       },
       {}},
      {"seen by the second only",
       [](ViewFixture& f) { f.ship.transform().SetLocalPosition({100, 0, 0}); }, {}},
      {"camera object hidden",
       [](ViewFixture& f) { f.run->Find("Other")->SetActive(false); }, {"invisible"}},
      {"perspective, straight ahead",
       [](ViewFixture& f) {
         // The projection changes and the ship returns to the middle in one step; it was out of
         // view before, so it is heard entering. At x = 3.8 its left edge is at 3.3, just past
         // 3.25, but 20 units ahead the half width is 6.5. A far plane at 15 then cuts it off.
         f.camera.orthographic = false;
         f.ship.transform().SetLocalPosition({0, 0, 0});
       },
       {"visible"}},
      {"perspective, beyond the side at that depth",
       // Half the width 10 units ahead: 10 tan 30 degrees x 1080 / 1920 = 3.25.
       [](ViewFixture& f) { f.ship.transform().SetLocalPosition({3.8f, 0, 0}); }, {"invisible"}},
      {"perspective, farther away the view is wider",
       [](ViewFixture& f) { f.ship.transform().SetLocalPosition({3.8f, 0, 10}); }, {"visible"}},
      {"perspective, beyond the far plane",
       [](ViewFixture& f) { f.camera.farClipPlane = 15; }, {"invisible"}},
  };
  return steps;
}

TEST(Visibility, CallbacksComeAfterLateUpdateAsARendererEntersAndLeavesTheCameras) {
  ViewFixture f;
  for (const auto& step : ViewSteps()) {
    step.change(f);
    EXPECT_EQ(f.Frame(), step.heard) << step.what;
  }
}

TEST(Visibility, AHiddenObjectHearsNothingAndIsNotVisible) {
  ViewFixture f;
  EXPECT_EQ(f.Frame(), (Heard{"visible"}));
  EXPECT_TRUE(f.renderer.isVisible());
  // Frame() cannot be used while the ship is hidden, as it expects a LateUpdate line. Hiding the
  // object drops its visible state without an OnBecameInvisible call, so showing it again counts
  // as a fresh entry.
  f.ship.SetActive(false);
  probe::journal().clear();
  f.run.Frames(1);
  EXPECT_TRUE(probe::journal().empty()) << "its behaviours are off";
  EXPECT_FALSE(f.renderer.isVisible());
  f.ship.SetActive(true);
  EXPECT_EQ(f.Frame(), (Heard{"visible"})) << "shown again, it enters the view again";
}

class Rocket : public engine::Script<Rocket> {
 public:
  static void Describe(engine::ClassBuilder<Rocket>& c) { c.Name("Rocket"); }
  void OnBecameInvisible() override {
    probe::journal().push_back("gone");
    // Destroys the object, its renderers and this script while the engine is still reporting
    // visibility changes, so the script must not touch its own members after this call.
    engine::run().DestroyImmediate(gameObject());
  }
};

// The first frame lets the rocket be seen at the origin, since without that there would be no
// leaving to report. At x = 50 it is far outside the view, and "gone" must come once although the
// object has two renderers.
TEST(Visibility, ABehaviourMayDestroyItsObjectWhenItLeavesTheView) {
  ViewFixture f;
  auto& rocket = f.scene.CreateObject("Rocket");
  rocket.AddComponent<engine::SpriteRenderer>().SetSprite(Square(100, {0.5f, 0.5f}));
  rocket.AddComponent<engine::LineRenderer>();  // a trail: a second renderer leaving with it
  rocket.AddComponent<Rocket>();
  f.run.Frames(1);
  rocket.transform().SetLocalPosition({50, 0, 0});
  probe::journal().clear();
  f.run.Frames(1);
  EXPECT_EQ(std::count(probe::journal().begin(), probe::journal().end(), "gone"), 1);
  EXPECT_EQ(f.run->Find("Rocket"), nullptr);
  // Checks nothing by itself: the frame after the destruction just has to run through without the
  // object.
  f.run.Frames(1);
}

// ---- particles ----

struct ParticleStep {
  double seconds;  // since Play
  bool playing;
  int count;
};

TEST(ParticleSystem, PlaysForItsDurationAndItsParticlesLifeOnGameTime) {
  engine::testing::TestRun run;
  auto& effect = run->activeScene()->CreateObject("Puff").AddComponent<engine::ParticleSystem>();
  effect.loop = false;
  effect.duration = 1;
  effect.startLifetime = 0.5f;
  effect.emissionRate = 10;
  EXPECT_FALSE(effect.isPlaying());
  effect.Play();
  // Taken from the game clock, so the steps are measured on the same time that the effect uses.
  const double start = run->clock().time;
  // Ten particles a second for a second, each living half a second.
  for (const ParticleStep step : {ParticleStep{0.25, true, 2}, {0.75, true, 5}, {1.25, true, 3}, {1.6, false, 0}}) {
    while (run->clock().time - start < step.seconds) run.Frames(1);
    EXPECT_EQ(effect.isPlaying(), step.playing) << step.seconds;
    EXPECT_EQ(effect.particleCount(), step.count) << step.seconds;
  }

  auto& smoke = run->activeScene()->CreateObject("Smoke").AddComponent<engine::ParticleSystem>();
  smoke.Play();
  run->clock().timeScale = 0;
  // Wait passes real seconds, so it returns even though the game clock is stopped.
  run.Wait(10);
  EXPECT_EQ(smoke.particleCount(), 0) << "game time stood still";
  run->clock().timeScale = 1;
  run.Wait(10);
  EXPECT_TRUE(smoke.isPlaying()) << "a looping effect plays on";
  EXPECT_EQ(smoke.particleCount(), 50) << "ten a second, each living five seconds";
  // Stop takes effect at once and removes living particles too, with no frame needed.
  smoke.Stop();
  EXPECT_FALSE(smoke.isPlaying());
  EXPECT_EQ(smoke.particleCount(), 0);
}

}  // namespace
