// The erasure mode as the game screen runs it: strokes of a finger on the simulated clock, the
// price of newly uncovered area, flakes, and the mask kept in the data folder across visits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/media/image_conversion.hpp"
#include "quiz/game/erasure_manager.hpp"
#include "quiz/reveal_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using PictureQuiz::ErasureManager;
using PictureQuiz::Hint;
using reveal_fixture::GameScreen;

// A game screen with a running erasure manager on its picture. It keeps a reference to the run,
// which has to outlive it. The manager pointer belongs to the loaded scene, so after another scene
// is loaded only helpers that leave the manager alone, such as MaskFile, may be used.
struct ErasureLevel {
  explicit ErasureLevel(engine::testing::TestRun& run, int penSide = 8, int pictureSide = reveal_fixture::kPictureSide,
                        std::string maskPath = {})
      : t(run), screen(run.run(), {}, pictureSide) {
    // Pen, folder name and mask path are set before Start, because Start passes the settings and
    // the host to OnStart, which takes the pen size and any stored mask from them.
    screen.settings.pen = reveal_fixture::Pen(penSide);
    screen.host->state.directoryName = "universe_space";
    screen.host->state.maskPath = std::move(maskPath);
    Start();
  }
  void Start() {
    manager = &screen.picture->AddComponent<ErasureManager>();
    manager->OnStart(screen.host, screen.settings);
    t.Frames(2);
  }
  int Uncovered() const { return UncoveredIn(*manager->maskTexture); }
  static int UncoveredIn(const engine::Texture2D& mask) {
    // Relies on four bytes a pixel with alpha last: it starts at byte 3, steps by 4 and counts a
    // pixel as uncovered only at full alpha, 255.
    int count = 0;
    const auto raw = mask.GetRawTextureData();
    for (std::size_t i = 3; i < raw.size(); i += 4) count += raw[i] == 255;
    return count;
  }
  // A stroke of the finger across the picture at height y (the scratch point one unit above).
  void Stroke(float y, float fromX = -2.4f, float toX = 2.4f) { screen.Drag({fromX, y}, {toX, y}, 30); }
  // The folder name and "mask.png" are joined without a separator.
  fs::path MaskFile() const { return t.dataFolder() / "universe_spacemask.png"; }

  engine::testing::TestRun& t;
  GameScreen screen;
  ErasureManager* manager;
};

// A missing file and one that does not decode both give no value, which keeps them apart from a
// mask that is readable but fully covered, whose count is 0.
std::optional<int> UncoveredInFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The empty braces make the end-of-stream iterator, so the whole file is read.
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  engine::Texture2D mask(1, 1);
  if (!engine::LoadImage(mask, bytes)) return std::nullopt;
  return ErasureLevel::UncoveredIn(mask);
}

TEST(ErasureSteps, PaymentsAndFlakesFollowThePenScaledToThePicture) {
  struct Case {
    int picture;
    float penAlpha;
    int eraser;
    int toPay;
    int forHusk;
  };
  // A payment step is 100 pen areas: 50 * 50 * 100 = 250,000 on the 960-pixel picture. At 480 the
  // pen shrinks to 25, which gives 25 * 25 * 100 = 62,500. With a flake frequency of 10 the flake
  // step is a tenth of that. A fully transparent pen has no area, yet both steps stay at 1, so
  // dividing by them remains possible.
  for (const Case c : {Case{960, 1, 50, 250000, 25000}, Case{480, 1, 25, 62500, 6250}, Case{960, 0, 50, 1, 1}}) {
    engine::testing::TestRun t;
    GameScreen screen(t.run(), {}, c.picture);
    screen.settings.pen = reveal_fixture::Pen(50, c.penAlpha);
    screen.settings.huskFrequnecy = 10;
    auto& manager = screen.picture->AddComponent<ErasureManager>();
    manager.OnStart(screen.host, screen.settings);
    EXPECT_EQ(manager.eraserWidth, c.eraser) << c.picture;
    EXPECT_EQ(manager.eraserHeight, c.eraser) << c.picture;
    EXPECT_EQ(manager.pixelsToPay, c.toPay) << c.picture << " alpha " << c.penAlpha;
    EXPECT_EQ(manager.pixelsForHusk, c.forHusk) << c.picture << " alpha " << c.penAlpha;
  }
}

TEST(ErasureSteps, ThePenIsPlacedFromTheBoxCornerAndKeptInsideAtEveryEdge) {
  struct Case {
    const char* box;
    engine::Vector2 origin;
    engine::Vector2 point;
    ErasureManager::PenPlace place;
  };
  // 192 mask pixels a unit, a 960-pixel picture (five units) and a 50-pixel pen.
  const Case cases[] = {
      {"left of the origin", {-8, 1}, {-8, 1}, {0, 0}},
      {"left of the origin", {-8, 1}, {-3.5f, 6}, {864, 910}},
      {"right of the origin", {3, 1}, {3.5f, 1.25f}, {96, 48}},
      {"right of the origin", {3, 1}, {2.9f, 0.5f}, {0, 0}},
      {"right of the origin", {3, 1}, {9, 7}, {910, 910}},
      {"above the origin", {-2.5f, 4}, {0, 4.5f}, {480, 96}},
      {"above the origin", {-2.5f, 4}, {0, 12}, {480, 910}},
      {"below the origin", {-2.5f, -9}, {0, -9.5f}, {480, 0}},
      {"below the origin", {-2.5f, -9}, {2.6f, -4.5f}, {910, 864}},
  };
  // The distance from the box corner times 192 gives the pen's lower corner, held between 0 and
  // 960 - 50 = 910. For the second case: x is (-3.5 + 8) * 192 = 864, and y is (6 - 1) * 192 =
  // 960, which is cut to 910. A point left of or below the box gives a negative distance and ends
  // at 0.
  for (const Case& c : cases) {
    EXPECT_EQ(ErasureManager::PlacePen(c.point, c.origin, 192, 192, 960, 960, 50, 50), c.place)
        << c.box << " at " << c.point.x << ", " << c.point.y;
  }
}

TEST(ErasureMode, NewlyUncoveredAreaCostsFiveCoinsPerQuarterMillionPixels) {
  engine::testing::TestRun t;
  ErasureLevel level(t, 50);
  EXPECT_EQ(level.screen.host->prompts, (std::vector<std::string>{"education_erasure"}));
  // A full-width stroke of this pen uncovers at most 50 * 960 = 48,000 pixels, so 250,000 takes a
  // little over five. Strokes lie 0.25 units, or 48 rows, apart, so neighbours overlap slightly
  // and leave no gap. The limit of 12 ends the loop if no payment ever comes.
  int strokes = 0;
  while (level.screen.host->Count(Hint::erasure) == 0 && strokes < 12) level.Stroke(-2.3f + 0.25f * static_cast<float>(strokes++));
  EXPECT_GE(strokes, 5);
  EXPECT_LE(strokes, 7);
  EXPECT_EQ(level.screen.host->coins, 995);
  EXPECT_EQ(level.screen.host->state.maskPath, level.MaskFile().string());
  EXPECT_GE(level.Uncovered(), 250000);
  EXPECT_GT(level.manager->huskSteps, 0);
  // Over the area already uncovered nothing is counted and nothing is paid.
  const int counter = level.manager->pixelsCounter, uncovered = level.Uncovered();
  // Repeats the height of the first stroke, so the pen meets only pixels that are already
  // uncovered.
  level.Stroke(-2.3f);
  EXPECT_EQ(level.manager->pixelsCounter, counter);
  EXPECT_EQ(level.Uncovered(), uncovered);
  EXPECT_EQ(level.screen.host->coins, 995);
}

TEST(ErasureMode, TheShownPictureIsUncoveredWhereTheFingerScratched) {
  engine::testing::TestRun t;
  ErasureLevel level(t, 20);
  level.Stroke(0);  // scratches at y = 1: mask row 672 or so
  const auto shown = level.screen.image->Shown();
  const auto picture = level.screen.image->spriteAsset()->texture();
  // The 20-pixel pen reaches from about row 672 to 691, so row 680 lies inside the strip and row
  // 200 far below it.
  EXPECT_EQ(shown->GetPixel(480, 680), picture->GetPixel(480, 680));
  EXPECT_NE(shown->GetPixel(480, 200), picture->GetPixel(480, 200)) << "the cover stays elsewhere";
}

TEST(ErasureMode, AStrokeBegunOffThePictureScratchesNothingUntilTheFingerIsOnIt) {
  engine::testing::TestRun t;
  ErasureLevel level(t);
  // The finger below the picture, its scratch point one unit up and on it.
  level.Stroke(-2.9f);
  EXPECT_EQ(level.Uncovered(), 0);
  EXPECT_FALSE(level.manager->spatula.Get()->activeSelf());
  // From below onto the picture: nothing until the finger reaches it.
  level.screen.Drag({0, -3.4f}, {0, -1.5f}, 30);
  const int scratched = level.Uncovered();
  EXPECT_GT(scratched, 0);
  // Scans column 480 from the bottom, which is where a finger at x = 0 puts the pen: 2.5 units
  // from the edge times 192. It returns the lowest uncovered row; the -1 for an untouched column
  // would fail the check that follows.
  const int firstRow = [&] {
    for (int y = 0; y < 960; ++y)
      if (level.manager->maskTexture->GetPixel(480, y).a == 1) return y;
    return -1;
  }();
  // The finger entered at the bottom edge (y = -2.5): the first scratch is one unit up, row 192.
  EXPECT_GE(firstRow, 191) << "nothing below the point where the finger came onto the picture";
}

TEST(ErasureMode, EverySaveOfTheLevelWritesTheMaskSoPaidAreaStaysUncoveredAfterAPause) {
  engine::testing::TestRun t;
  {
    ErasureLevel level(t);
    level.Stroke(-2.2f);
    // With the 8-pixel pen a payment step is 8 * 8 * 100 = 6,400 pixels. One stroke uncovers at
    // most 8 * 960 = 7,680, so it passes the step exactly once.
    ASSERT_EQ(level.screen.host->Count(Hint::erasure), 1);
    // Pausing saves the level, and that save is what should put the mask on disk.
    t->Pause();
    t->Resume();
    ASSERT_TRUE(fs::exists(level.MaskFile()));
    const int beforePause = *UncoveredInFile(level.MaskFile());
    level.Stroke(-1.5f);
    level.Stroke(-0.8f);
    ASSERT_GE(level.screen.host->Count(Hint::erasure), 3) << "more paid scratching after the pause";
    // Counted before the scene is left, because the manager and its mask texture go with the
    // scene.
    const int atLeave = level.Uncovered();
    EXPECT_GT(atLeave, beforePause);
    t->LoadScene("Test");
    t.Frames(2);
    ASSERT_EQ(UncoveredInFile(level.MaskFile()), atLeave) << "leaving wrote the whole paid area";
    // The writer went with its scene: a save of a later frame writes nothing.
    fs::remove(level.MaskFile());
    PictureQuiz::LevelStateController::SaveCurrentGameState();
    EXPECT_FALSE(fs::exists(level.MaskFile()));
  }
}

TEST(ErasureMode, ReopeningReadsTheMaskAndCarriesTheRemainderOnly) {
  engine::testing::TestRun t;
  std::string maskPath;
  int uncovered = 0;
  {
    ErasureLevel level(t);
    level.Stroke(-2.2f);
    level.Stroke(-1.5f);
    // The path has to be taken from the host while this level exists: it is what a saved level
    // would hand to the next visit.
    maskPath = level.screen.host->state.maskPath;
    uncovered = level.Uncovered();
    t->LoadScene("Test");
    t.Frames(2);
  }
  ErasureLevel reopened(t, 8, reveal_fixture::kPictureSide, maskPath);
  EXPECT_EQ(reopened.Uncovered(), uncovered);
  // Pixels of whole steps were paid for in the earlier visit, so only the rest counts towards the
  // next payment. With a step of 6,400, a mask of 14,000 uncovered pixels would start the counter
  // at 1,200.
  EXPECT_EQ(reopened.manager->pixelsCounter, uncovered % reopened.manager->pixelsToPay);
  EXPECT_EQ(reopened.manager->stepsPaid, 0);
}

TEST(ErasureMode, AMaskOutsideTheDataFolderOrUnreadableStartsCoveredAndIsNeverWrittenOutside) {
  engine::testing::TestRun t;
  // The file lies beside the data folder and its name begins with the folder's own name, so a
  // plain comparison of leading characters would wrongly take it for a path inside.
  const fs::path outside = t.dataFolder().parent_path() / (t.dataFolder().filename().string() + "_elsewhere_mask.png");
  engine::Texture2D open(960, 960);
  // The mask is fully uncovered, so reading it would show at once as 960 * 960 uncovered pixels
  // where 0 is expected, and overwriting it would lower the count found in the file later.
  open.SetPixels(std::vector<engine::Color>(960 * 960, engine::Color{1, 1, 1, 1}));
  const auto png = engine::EncodeToPNG(open);
  {
    std::ofstream out(outside, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  {
    ErasureLevel level(t, 8, reveal_fixture::kPictureSide, outside.string());
    EXPECT_EQ(level.Uncovered(), 0) << "a stored path outside the data folder is not read";
    // The stored level info now points outside as well, so the save is offered that path directly
    // and has to refuse it with a log line.
    PictureQuiz::LevelInfo stored;
    stored.maskPath = outside.string();
    *PictureQuiz::LevelStateController::infoTosave = stored;
    PictureQuiz::LevelStateController::SaveCurrentGameState();
    EXPECT_EQ(UncoveredInFile(outside), 960 * 960) << "and never written";
    EXPECT_TRUE(t.Logged("The mask is not written outside the data folder: " + outside.string()));
    t->LoadScene("Test");
    t.Frames(2);
  }
  fs::remove(outside);
  {
    const fs::path broken = t.dataFolder() / "broken_mask.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // level tries to read it.
    std::ofstream(broken, std::ios::binary) << "not a picture";
    ErasureLevel level(t, 8, reveal_fixture::kPictureSide, broken.string());
    EXPECT_EQ(level.Uncovered(), 0);
    EXPECT_TRUE(t.Logged("The mask " + broken.string() + " could not be read: the picture starts covered"));
    t->LoadScene("Test");
    t.Frames(2);
  }
  // A category folder name that would leave the data folder gives no mask file at all.
  engine::testing::TestRun other;
  GameScreen screen(other.run());
  screen.host->state.directoryName = "../escape";
  auto& manager = screen.picture->AddComponent<ErasureManager>();
  manager.OnStart(screen.host, screen.settings);
  EXPECT_EQ(manager.path, "");
}

TEST(ErasureMode, ScratchingStopsWhenTheCoinsRunOut) {
  engine::testing::TestRun t;
  ErasureLevel level(t);
  // Seven coins pay for one step of five and leave two, too few for a second step.
  level.screen.host->coins = 7;
  level.Stroke(-2.2f);
  EXPECT_EQ(level.screen.host->Count(Hint::erasure), 1);
  EXPECT_EQ(level.screen.host->coins, 2);
  const int stopped = level.Uncovered();
  EXPECT_LT(stopped, 8 * 960) << "the stroke stopped once the coins could not pay on";
  level.Stroke(-1.5f);
  EXPECT_EQ(level.Uncovered(), stopped) << "no more scratching without the coins";
  EXPECT_EQ(level.screen.host->coins, 2);
}

TEST(ErasureMode, FlakesAreThrownFromThePoolAndComeBackAfterTheirLifetime) {
  engine::testing::TestRun t;
  GameScreen screen(t.run());
  screen.settings.pen = reveal_fixture::Pen(8);
  // The flake step is the payment step divided by this number: 6,400 / 20 = 320 pixels, so one
  // stroke passes it more than twenty times.
  screen.settings.huskFrequnecy = 20;
  auto& manager = screen.picture->AddComponent<ErasureManager>();
  manager.OnStart(screen.host, screen.settings);
  t.Frames(2);
  // Counts flakes in the air and flakes at rest in the pool alike, since both are objects of the
  // run. It therefore tells how many were ever made, not how many are flying.
  const auto husks = [&] {
    int made = 0;
    for (auto* object : t->AllObjects()) made += object->name == "Husk";
    return made;
  };
  screen.Drag({-2.4f, -2.2f}, {2.4f, -2.2f}, 30);
  t.Wait(1);
  const int made = husks();
  EXPECT_GT(made, 5);
  // After a second without a stroke no flake should still be out, so the pool holds as many as
  // were made.
  EXPECT_EQ(static_cast<int>(ErasureManager::huskPool->size()), made) << "every flake back in the pool";
  screen.Drag({-2.4f, -1.5f}, {2.4f, -1.5f}, 30);
  t.Wait(1);
  // The flake steps of both strokes together have to exceed nearly twice the number of objects
  // made, while the next check lets that number grow by three at most. Both hold only if pooled
  // flakes are thrown again.
  EXPECT_GT(manager.huskSteps, 2 * made - 6);
  EXPECT_LE(husks(), made + 3) << "the second stroke throws the same flakes again";
}

}  // namespace
