// Air hockey as the child plays it: the scene on the simulated clock, goals made by the puck
// entering a goal, fingers on the screen, the panels' buttons, and the way back to the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "air_hockey/ai.hpp"
#include "air_hockey/player_controller.hpp"
#include "air_hockey/puck_script.hpp"
#include "air_hockey/scene.hpp"
#include "air_hockey/score_manager.hpp"
#include "app_run.hpp"
#include "engine/scene/camera.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "shell/stage_manager.hpp"

using AirHockey::AI;
using AirHockey::PlayerController;
using AirHockey::PuckScript;
using engine::Vector2;

namespace {

constexpr double kServe = 1.0;  // seconds of real time before a serve

// The scene sits at index 0 of a build with nothing else in it, so the run opens straight on the
// table without the rest of the app.
std::shared_ptr<engine::BuildList> TableOnly() {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, AirHockey::kSceneName, AirHockey::BuildScene);
  return build;
}

// Runs the table scene alone and drives it as a player would. Helpers that advance frames also
// advance the real-time clock, which matters wherever a serve is pending.
class AirHockeyTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // One physics step per frame, so that a test counts steps in frames; a step of 1/64 s adds up
    // to whole seconds exactly, so a wait of one real second ends on a known frame.
    t->clock().frameStep = 1.0 / 64;
    t->clock().fixedDeltaTime = t->clock().frameStep;
    t.Frames(1);
  }

  engine::GameObject& Object(const std::string& path) {
    // Find returns null for an object that is inactive as well as for one that does not exist.
    // Throwing here names the path in the failure, while Showing uses the same null as its answer.
    auto* object = t->Find(path);
    if (!object) throw std::runtime_error("no active object at " + path);
    return *object;
  }
  // Presses a button as a finger would: it must be showing and interactable.
  void Tap(const std::string& path) {
    auto* button = Object(path).GetComponent<engine::Button>();
    // A fatal assertion inside a helper returns from the helper alone; the calling test carries
    // on.
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->interactable) << path;
    button->Press();
    // The frame lets the press take effect, and it uses up 1/64 s of real time that timed tests
    // have to allow for.
    t.Frames(1);
  }
  std::string TextAt(const std::string& path) { return Object(path).GetComponent<engine::Text>()->text; }
  bool Showing(const std::string& path) { return t->Find(path) != nullptr; }

  void StartMatch(bool twoPlayers = false) {
    Tap("Canvas/mainUI/PlayButton");
    Tap(twoPlayers ? "Canvas/mainUI/secondMenu/TwoPlayerButton" : "Canvas/mainUI/secondMenu/OnePlayerButton");
    t.Wait(kServe);  // the puck is centred
  }

  engine::GameObject& Puck() { return Object("Puck"); }
  Vector2 PuckAt() {
    const auto p = Puck().transform().position();
    return {p.x, p.y};
  }
  // Puts the puck somewhere at rest, as a hit would leave it.
  void PlacePuck(Vector2 at, Vector2 velocity = {}) {
    Puck().transform().SetPosition({at.x, at.y, 0});
    // Hands the new position to the physics world before the velocity is set, so the next step
    // starts from there and not from where the body was.
    t->physics2d().SyncTransforms();
    Puck().GetComponent<engine::Rigidbody2D>()->SetVelocity(velocity);
  }
  // The puck slides into a goal, "AiGoal" (top) or "PlayerGoal" (bottom); returns in the frame of
  // its entry.
  void ShootInto(const std::string& goal) {
    const float side = goal == "AiGoal" ? 1.f : -1.f;
    const int goalSounds = GameAudio().playCount();
    // At speed 10 the puck covers about 0.16 units a frame, so ten frames carry it from 6.5 to
    // about 8 unless the goal is noticed sooner.
    PlacePuck({0, side * 6.5f}, {0, side * 10});
    // Stopping in the frame where the play count changes gives callers an exact moment to time the
    // serve from.
    for (int i = 0; i < 10 && GameAudio().playCount() == goalSounds; ++i) t.Frames(1);
    ASSERT_EQ(GameAudio().lastOneShot(), "goal");
  }
  void Score(char who) { ShootInto(who == 'P' ? "AiGoal" : "PlayerGoal"); }
  // Runs frames until the pending goal's serve; returns the real time it took.
  double AwaitServe() {
    // Measured in real time, so it also works while the game clock is stopped. With no goal
    // pending it returns 0 at once, and 200 frames are about 3.1 s, well beyond one serve.
    const double from = t->clock().realtimeSinceStartup;
    for (int i = 0; i < 200 && *PuckScript::wasGoal; ++i) t.Frames(1);
    return t->clock().realtimeSinceStartup - from;
  }
  float PuckAlpha() { return Puck().GetComponent<engine::Image>()->color.a; }

  Vector2 PaddleAt(const std::string& name) {
    // Reads the physics body, which is what the paddle code moves and the boundaries apply to,
    // instead of the transform.
    const auto p = Object(name).GetComponent<engine::Rigidbody2D>()->position();
    return p;
  }
  engine::AudioSource& GameAudio() { return *Object("AudioManager/gameAudio").GetComponent<engine::AudioSource>(); }

  // Screen pixels of a world point, through the scene's camera.
  Vector2 Screen(Vector2 world) {
    const auto s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 10});
    return {s.x, s.y};
  }

  engine::testing::TestRun t{TableOnly()};
};

// ---- scoring and results ----

struct MatchCase {
  const char* name;
  bool twoPlayers;
  std::string goals;  // P: into the computer's goal (the lower player scores), A: into the lower player's
  const char* result;
  const char* player1, * player2;
};

TEST_F(AirHockeyTable, FiveGoalsEndTheMatchWithTheResultForWhoeverReachedFive) {
  // In each sequence the fifth goal of the winning side is the last one: "PPAPAAPP" stands at 4-3
  // before its final P makes 5-3. The result must therefore stay hidden until the last goal.
  const MatchCase cases[] = {
      {"5-3 against the computer", false, "PPAPAAPP", "PLAYER 1 WINS !!!", "5", "3"},
      {"4-5 against the computer", false, "APAPAPAPA", "COMPUTER WINS !!!", "4", "5"},
      {"4-5 with two players", true, "PAPAPAPAA", "PLAYER 2 WINS !!!", "4", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading the scene again gives each case fresh scores and menus. The two frames let the load
    // finish before a button is looked up.
    t->LoadScene(AirHockey::kSceneName);
    t.Frames(2);
    StartMatch(c.twoPlayers);
    int player = 0, ai = 0;
    for (std::size_t i = 0; i < c.goals.size(); ++i) {
      ASSERT_FALSE(Showing("Canvas/gameOverMenu")) << "after " << i << " goals";
      Score(c.goals[i]);
      (c.goals[i] == 'P' ? player : ai)++;
      EXPECT_EQ(TextAt("Table/plyrTxt"), std::to_string(player));
      EXPECT_EQ(TextAt("Table/aiTxt"), std::to_string(ai));
      // The last goal replaces the game menu with the result, and TextAt throws for an object that
      // is not showing, so the menu's scores are read only before that.
      if (i + 1 < c.goals.size()) {
        EXPECT_EQ(TextAt("Canvas/gameMenu/playerTxt"), std::to_string(player));
        EXPECT_EQ(TextAt("Canvas/gameMenu/aiText"), std::to_string(ai));
      }
      // Goals do not count while one is pending, so the serve has to happen before the next shot.
      if (i + 1 < c.goals.size()) AwaitServe();
    }
    ASSERT_TRUE(Showing("Canvas/gameOverMenu"));
    EXPECT_FALSE(Showing("Canvas/gameMenu"));
    EXPECT_EQ(TextAt("Canvas/gameOverMenu/gameOverText"), c.result);
    EXPECT_EQ(TextAt("Canvas/gameOverMenu/player1Score"), c.player1);
    EXPECT_EQ(TextAt("Canvas/gameOverMenu/player2Score"), c.player2);
    // Each side has a winning and a plain picture, and exactly one of the two shows. At 5-3 these
    // are p1Win and p2; at 4-5 they are p1 and p2Win.
    const bool firstWins = player > ai;
    EXPECT_EQ(Showing("Canvas/gameOverMenu/p1Win"), firstWins);
    EXPECT_EQ(Showing("Canvas/gameOverMenu/p1"), !firstWins);
    EXPECT_EQ(Showing("Canvas/gameOverMenu/p2"), firstWins);
    EXPECT_EQ(Showing("Canvas/gameOverMenu/p2Win"), !firstWins);
    AwaitServe();
    // The side that conceded gets the puck: a last goal by P puts it at 1.3 in the upper half, one
    // by A at -1.3.
    EXPECT_NEAR(PuckAt().y, c.goals.back() == 'P' ? 1.3f : -1.3f, 1e-4) << "the last goal's serve still happens";
  }
}

TEST_F(AirHockeyTable, GoalsAfterTheResultShowNoSecondResult) {
  StartMatch();
  for (char goal : std::string("AAAPAPA")) {  // 2-5
    Score(goal);
    AwaitServe();
  }
  ASSERT_EQ(TextAt("Canvas/gameOverMenu/gameOverText"), "COMPUTER WINS !!!");
  // The third P brings the lower player to five as well, the moment a second result could replace
  // the first, and the A goes past five.
  for (char goal : std::string("PPPA")) {  // 5-5, then 5-6: the table keeps running
    Score(goal);
    AwaitServe();
  }
  EXPECT_EQ(TextAt("Table/plyrTxt"), "5");
  EXPECT_EQ(TextAt("Table/aiTxt"), "6");
  EXPECT_EQ(TextAt("Canvas/gameOverMenu/gameOverText"), "COMPUTER WINS !!!");
  EXPECT_EQ(TextAt("Canvas/gameOverMenu/player1Score"), "2");
  EXPECT_EQ(TextAt("Canvas/gameOverMenu/player2Score"), "5");
}

TEST_F(AirHockeyTable, AGoalWhileOneIsPendingScoresNothingButStillSounds) {
  StartMatch();
  ShootInto("AiGoal");
  EXPECT_TRUE(*PuckScript::wasGoal);
  EXPECT_EQ(PuckAlpha(), 0) << "the puck hides until its serve";
  EXPECT_TRUE(Showing("Canvas/scored"));
  // These two shots take at most 20 frames, about 0.31 s, so both fall inside the one-second wait
  // of the first goal.
  ShootInto("PlayerGoal");  // each fails unless the goal sound plays
  ShootInto("AiGoal");
  EXPECT_EQ(TextAt("Table/plyrTxt"), "1");
  EXPECT_EQ(TextAt("Table/aiTxt"), "0");
  AwaitServe();
  ShootInto("PlayerGoal");
  EXPECT_EQ(TextAt("Table/aiTxt"), "1") << "after the serve goals count again";
}

TEST_F(AirHockeyTable, ATapDismissesTheGoalBannerAndLetsTimeRun) {
  StartMatch();
  ShootInto("AiGoal");
  Tap("Canvas/gameMenu/PauseButton");
  // Time must really be stopped first, or the check that the banner's tap starts it again would
  // prove nothing.
  ASSERT_EQ(t->clock().timeScale, 0);
  Tap("Canvas/scored");
  EXPECT_FALSE(Showing("Canvas/scored"));
  EXPECT_EQ(t->clock().timeScale, 1);
}

TEST_F(AirHockeyTable, TheSideThatConcededGetsTheServeOneRealSecondLaterEvenWithTimeStopped) {
  struct Case {
    const char* goal;
    bool paused;
    float serveY;
  };
  const Case cases[] = {{"AiGoal", false, 1.3f}, {"PlayerGoal", false, -1.3f}, {"AiGoal", true, 1.3f},
                        {"PlayerGoal", true, -1.3f}};
  StartMatch();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.goal) + (c.paused ? " paused" : ""));
    ShootInto(c.goal);
    // ShootInto returns in the frame of the goal, so this is the exact start of the wait.
    const double scoredAt = t->clock().realtimeSinceStartup;
    if (c.paused) Tap("Canvas/gameMenu/PauseButton");
    // With the extra frame of the pause tap, about 0.92 s have passed, so the serve must still be
    // pending.
    t.Wait(0.9);
    EXPECT_TRUE(*PuckScript::wasGoal);
    EXPECT_EQ(PuckAlpha(), 0);
    AwaitServe();
    // An exact comparison is possible because 1/64 has an exact binary form: 64 frames add up to
    // 1.0 without rounding.
    EXPECT_DOUBLE_EQ(t->clock().realtimeSinceStartup - scoredAt, kServe);
    EXPECT_EQ(PuckAlpha(), 1);
    EXPECT_NEAR(PuckAt().x, 0, 1e-4);
    EXPECT_NEAR(PuckAt().y, c.serveY, 1e-4);
    EXPECT_NEAR(Puck().GetComponent<engine::Rigidbody2D>()->velocity().magnitude(), 0, 1e-4);
    // The next shot needs a running clock to move the puck.
    if (c.paused) Tap("Canvas/pauseMenu/ResumeButton");
  }
}

TEST_F(AirHockeyTable, APuckOffTheTableIsCentredOnceForEveryStepItSpentOutside) {
  StartMatch();
  const Vector2 outside[] = {{6, 0}, {2.5f, 7.8f}, {-5.2f, -2}};  // three steps outside the table
  // Taken before the first step outside, so the step in frame n happens n frames after this
  // moment.
  const double left = t->clock().realtimeSinceStartup;
  for (Vector2 at : outside) {
    PlacePuck(at);
    t.Frames(1);
  }
  // Kept at rest far from the paddles, the puck is snapped back once per step it spent outside.
  const Vector2 away{-3, -3};
  std::vector<double> snaps;
  PlacePuck(away);
  // Three frames have already passed, so the centrings, due 65, 66 and 67 frames after the start,
  // fall in passes 62 to 64 of this loop. The remaining passes would reveal a fourth.
  for (int frame = 0; frame < 120; ++frame) {
    t.Frames(1);
    if (PuckAt() == Vector2{0, 0}) {
      snaps.push_back(t->clock().realtimeSinceStartup - left);
      // Moving the puck away again makes the next centring a separate event; left at the centre,
      // it would be counted in every later frame.
      PlacePuck(away);
    }
  }
  ASSERT_EQ(snaps.size(), 3u) << ::testing::PrintToString(snaps);
  const double frame = t->clock().frameStep;
  // Each step outside starts its own one-second wait. The first is noticed after one frame and
  // ends at 1 + 1/64 s, the second at 1 + 2/64 s and the third at 1 + 3/64 s.
  for (std::size_t i = 0; i < snaps.size(); ++i)
    EXPECT_DOUBLE_EQ(snaps[i], kServe + static_cast<double>(i + 1) * frame) << "centring " << i;
}

TEST_F(AirHockeyTable, ThePuckNeverGoesFasterThanItsTopSpeed) {
  StartMatch();
  PlacePuck({0, -2});
  // A speed of 500, since 300 and 400 are the short sides of a 3-4-5 triangle.
  Puck().GetComponent<engine::Rigidbody2D>()->SetVelocity({300, 400});
  t.Frames(2);
  EXPECT_LE(Puck().GetComponent<engine::Rigidbody2D>()->velocity().magnitude(),
            Puck().GetComponent<PuckScript>()->maxSpeed + 1e-3);
}

// ---- the computer's paddle ----

TEST_F(AirHockeyTable, ComputerTargetsFollowThePuckAtHomeAndWaitOnItsLineWhileThePuckIsAway) {
  StartMatch();
  auto& ai = *Object("AiPlayer").GetComponent<AI>();
  const float max = ai.MaxMovementSpeed, dt = static_cast<float>(t->clock().fixedDeltaTime);
  const float home = ai.startingPosition.y;
  ASSERT_NEAR(home, 5.5f, 1e-4);
  struct Step {
    Vector2 puck;
    bool newOffset;   // a new horizontal offset is drawn (the puck has just left the upper half)
    bool away;        // the puck is in the lower half
    Vector2 target;   // the target when at home; when away, x is puck x + offset (clamped)
  };
  // The centred puck counts as being in the upper half, so the first step below the line draws an
  // offset. Targets at home are held to 3.5 either side and to heights from 0.5 to 6.5: a puck at
  // (-4, 6.9) gives (-3.5, 6.5), and one at (0, 0) gives (0, 0.5).
  const Step steps[] = {
      {{1, -3}, true, true, {}},     {{-2, -5}, false, true, {}},   {{3.9f, -1}, false, true, {}},
      {{2, 3}, false, false, {2, 3}}, {{-4, 6.9f}, false, false, {-3.5f, 6.5f}}, {{0, 0}, false, false, {0, 0.5f}},
      {{0.5f, -0.1f}, true, true, {}}, {{-3.8f, -4}, false, true, {}},
  };
  const std::uint32_t seed = 20240611;
  t->random().Seed(seed);
  // A second generator with the same seed repeats the numbers the paddle will draw. This holds
  // only while nothing else in the scene draws from the run's generator and the order of draws
  // below matches the paddle's.
  engine::Random draws(seed);
  float offset = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE("puck at " + std::to_string(s.puck.x) + ", " + std::to_string(s.puck.y));
    PlacePuck(s.puck);
    const Vector2 from = PaddleAt("AiPlayer");
    // The offset is drawn before the speed, and only in the frame the puck leaves. The speed is
    // drawn in each frame, so swapping these lines or skipping a draw would put the two generators
    // out of step.
    if (s.newOffset) offset = draws.Range(-2.f, 2.f);
    const float speed = s.away ? max * draws.Range(0.01f, 0.3f) : draws.Range(0.4f * max, max);
    t.Frames(1);
    // The offset is added before clamping: a puck at 3.9 with an offset of 1 gives 4.9, held to
    // 3.5.
    const Vector2 target = s.away ? Vector2{std::clamp(s.puck.x + offset, -3.5f, 3.5f), home} : s.target;
    EXPECT_NEAR(ai.targetPosition.x, target.x, 1e-4);
    EXPECT_NEAR(ai.targetPosition.y, target.y, 1e-4);
    EXPECT_GE(offset, -2.f);
    EXPECT_LE(offset, 2.f);
    EXPECT_NEAR(ai.offSetX, offset, 1e-6) << "drawn once each time the puck leaves";
    // The paddle moved towards the target by speed x step, within the bounds of its half.
    const float moved = (PaddleAt("AiPlayer") - from).magnitude();
    // A paddle nearer to its target than one step's travel stops on it and does not overshoot.
    const float expected = std::min(speed * dt, (target - from).magnitude());
    EXPECT_NEAR(moved, expected, 1e-3);
    // A bound that does not depend on the second generator: at most 0.3 of the top speed while the
    // puck is away, and the full top speed at home.
    EXPECT_LE(moved, (s.away ? 0.3f : 1.f) * max * dt + 1e-4);
  }
}

TEST_F(AirHockeyTable, TheComputerPaddleStandsStillWhileAGoalIsPending) {
  StartMatch();
  PlacePuck({2, 3});
  // Marks a goal directly, with no shot, so the puck stays in the upper half where the paddle
  // would otherwise go after it.
  Puck().GetComponent<PuckScript>()->SetGoal();
  const Vector2 before = PaddleAt("AiPlayer");
  t.Frames(10);
  EXPECT_EQ(PaddleAt("AiPlayer"), before);
  // Only ten frames have passed, and ten more follow, about 0.31 s in all. That is less than the
  // wait for a serve, so this call is what frees the paddle.
  Object("AiPlayer").GetComponent<AI>()->EnableAI();
  t.Frames(10);
  EXPECT_NE(PaddleAt("AiPlayer"), before);
}

// ---- fingers ----

TEST_F(AirHockeyTable, AFingerThatStartsOffEveryPaddleMovesNothingEvenOverAPaddle) {
  StartMatch(true);
  const Vector2 lower = PaddleAt("Player"), upper = PaddleAt("AiPlayer");
  auto& input = t->input();
  // In a two-player match both paddles obey fingers. This touch begins on neither, and the drag
  // then crosses the lower paddle, the centre and the upper paddle.
  input.BeginTouch(0, Screen({2, -3}));
  t.Frames(1);
  for (Vector2 p : {lower, Vector2{0, 0}, upper, Vector2{-2, 2}}) {
    input.MoveTouch(0, Screen(p));
    t.Frames(1);
  }
  input.EndTouch(0);
  t.Frames(2);
  EXPECT_EQ(PaddleAt("Player"), lower);
  EXPECT_EQ(PaddleAt("AiPlayer"), upper);
}

TEST_F(AirHockeyTable, EachHeldFingerDrivesItsOwnPaddleInsideItsBoundaryUntilLifted) {
  StartMatch(true);
  struct Move {
    Vector2 lowerFinger, upperFinger;
    Vector2 lowerPaddle, upperPaddle;
  };
  // Paddle centres stay within 3.5 of the middle line sideways, the lower between -6.5 and -0.5
  // and the upper between 0.5 and 6.5. A lower finger at (4.4, 3) therefore leaves its paddle at
  // (3.5, -0.5).
  const Move moves[] = {
      {{1, -3}, {-1, 3}, {1, -3}, {-1, 3}},
      {{4.4f, 3}, {-4.4f, -3}, {3.5f, -0.5f}, {-3.5f, 0.5f}},      // each stopped at its half
      {{-4.4f, -7.9f}, {4.4f, 7.9f}, {-3.5f, -6.5f}, {3.5f, 6.5f}},  // and at its end of the table
      {{0, 5.5f}, {0, -5.5f}, {0, -0.5f}, {0, 0.5f}},               // crossing fingers keep their paddles
  };
  auto& input = t->input();
  // Each touch begins on the centre of a paddle, and the frame that follows lets the paddle take
  // hold of its finger before either one moves.
  input.BeginTouch(0, Screen(PaddleAt("Player")));
  input.BeginTouch(1, Screen(PaddleAt("AiPlayer")));
  t.Frames(1);
  for (const auto& m : moves) {
    input.MoveTouch(0, Screen(m.lowerFinger));
    input.MoveTouch(1, Screen(m.upperFinger));
    t.Frames(2);
    EXPECT_NEAR(PaddleAt("Player").x, m.lowerPaddle.x, 1e-3);
    EXPECT_NEAR(PaddleAt("Player").y, m.lowerPaddle.y, 1e-3);
    EXPECT_NEAR(PaddleAt("AiPlayer").x, m.upperPaddle.x, 1e-3);
    EXPECT_NEAR(PaddleAt("AiPlayer").y, m.upperPaddle.y, 1e-3);
  }
  input.EndTouch(0);
  input.EndTouch(1);
  t.Frames(2);
  const Vector2 lifted = PaddleAt("Player");
  // The last move left the lower paddle at (0, -0.5), so this new finger begins 2.5 units away
  // from it, then slides over it.
  input.BeginTouch(2, Screen({2, -2}));
  t.Frames(1);
  input.MoveTouch(2, Screen(lifted));
  t.Frames(2);
  EXPECT_EQ(PaddleAt("Player"), lifted) << "a lifted finger lets go of its paddle";
}

TEST_F(AirHockeyTable, AgainstTheComputerNoFingerDrivesTheUpperPaddle) {
  StartMatch(false);
  // With the puck below the line, the computer heads for its home height of 5.5 and an x between 1
  // and 3.5, which is 3 plus an offset of up to 2 either way, clamped. The finger pulls the
  // opposite way, towards (-3, 1).
  PlacePuck({3, -4});
  const auto* finger = Object("AiPlayer").GetComponent<PlayerController>();
  EXPECT_FALSE(finger->enabled());
  EXPECT_TRUE(Object("AiPlayer").GetComponent<AI>()->enabled());
  auto& input = t->input();
  input.BeginTouch(0, Screen(PaddleAt("AiPlayer")));
  t.Frames(1);
  input.MoveTouch(0, Screen({-3, 1}));
  t.Frames(3);
  EXPECT_GT((PaddleAt("AiPlayer") - Vector2{-3, 1}).magnitude(), 3) << "the computer keeps it";
}

// ---- pause, home, retry ----

TEST_F(AirHockeyTable, PauseStopsTheTableAndResumeLetsItRun) {
  StartMatch();
  PlacePuck({0, -2});
  Puck().GetComponent<engine::Rigidbody2D>()->SetVelocity({1, -1});
  Tap("Canvas/gameMenu/PauseButton");
  EXPECT_EQ(t->clock().timeScale, 0);
  EXPECT_TRUE(Showing("Canvas/pauseMenu"));
  const Vector2 stopped = PuckAt();
  // The wait runs on real time, so frames pass while the game clock stands still.
  t.Wait(2);
  EXPECT_EQ(PuckAt(), stopped);
  Tap("Canvas/pauseMenu/ResumeButton");
  EXPECT_EQ(t->clock().timeScale, 1);
  EXPECT_FALSE(Showing("Canvas/pauseMenu"));
  t.Wait(0.5);
  EXPECT_NE(PuckAt(), stopped);
}

TEST_F(AirHockeyTable, HomeClearsTheScoresAndKeepsTimeStoppedUntilTheNextMatch) {
  StartMatch();
  ShootInto("AiGoal");
  AwaitServe();
  ShootInto("PlayerGoal");
  // Pausing while the second goal's serve is still pending means Home is pressed with a serve on
  // its way.
  Tap("Canvas/gameMenu/PauseButton");
  Tap("Canvas/pauseMenu/HomeButton");
  EXPECT_EQ(TextAt("Table/plyrTxt"), "0");
  EXPECT_EQ(TextAt("Table/aiTxt"), "0");
  EXPECT_EQ(TextAt("Canvas/mainUI/Title"), "AIR HOCKEY");
  EXPECT_FALSE(Showing("Canvas/pauseMenu"));
  EXPECT_FALSE(Showing("Canvas/gameMenu"));
  // Long enough for that serve, which runs on real time and so arrives although the game clock is
  // stopped. The lower side conceded, hence -1.3.
  t.Wait(3);
  EXPECT_EQ(t->clock().timeScale, 0);
  EXPECT_NEAR(PuckAt().y, -1.3f, 1e-4) << "served for the next match";
  EXPECT_EQ(PaddleAt("Player"), (Vector2{0, -5.5f}));
  StartMatch();
  EXPECT_EQ(t->clock().timeScale, 1);
  ShootInto("AiGoal");
  EXPECT_EQ(TextAt("Canvas/gameMenu/playerTxt"), "1") << "a new match counts from zero";
}

TEST_F(AirHockeyTable, RetryStartsANewMatchAtOnce) {
  StartMatch();
  for (char goal : std::string("AAAAA")) {
    Score(goal);
    AwaitServe();
  }
  ASSERT_TRUE(Showing("Canvas/gameOverMenu"));
  Tap("Canvas/gameOverMenu/RetryButton");
  EXPECT_EQ(t->clock().timeScale, 1);
  EXPECT_FALSE(Showing("Canvas/gameOverMenu"));
  EXPECT_TRUE(Showing("Canvas/gameMenu"));
  EXPECT_EQ(TextAt("Table/aiTxt"), "0");
  // Returns at once if no serve is pending; otherwise it lets one finish so that the first goal
  // below counts.
  AwaitServe();
  for (char goal : std::string("AAAA")) {
    Score(goal);
    AwaitServe();
  }
  EXPECT_FALSE(Showing("Canvas/gameOverMenu")) << "four goals of the new match are not five";
}

TEST_F(AirHockeyTable, SoundStartsOnAndTheButtonTogglesIt) {
  EXPECT_EQ(Object("Canvas/mainUI/Sound").GetComponent<engine::Image>()->sprite, "soundOn");
  EXPECT_EQ(GameAudio().volume, 1);
  Tap("Canvas/mainUI/Sound");
  EXPECT_EQ(Object("Canvas/mainUI/Sound").GetComponent<engine::Image>()->sprite, "soundOff");
  // One button silences the goal sounds, the music source and the interface source together, so
  // each is checked.
  for (const char* source : {"AudioManager/gameAudio", "AudioManager/bgAudio", "AudioManager/uiAudio"})
    EXPECT_EQ(Object(source).GetComponent<engine::AudioSource>()->volume, 0) << source;
  Tap("Canvas/mainUI/Sound");
  EXPECT_EQ(GameAudio().volume, 1);
}

// ---- the whole app: reaching the game and leaving it ----

class AirHockeyInTheApp : public ::testing::Test {
 protected:
  void Enter(int stageNo) {
    app.Wait(0.1);
    // The scene is loaded by name, and this confirms that the app's build lists it at the index
    // the game's own constant gives.
    ASSERT_EQ(app->build().IndexOf(AirHockey::kSceneName), AirHockey::kBuildIndex);
    (*StageManager::instance)->stageNo = stageNo;
    // The stage number is set before the load because the visit posted on leaving carries it as
    // "aid".
    app->LoadScene(AirHockey::kSceneName);
    app.t->Frames(2);
    ASSERT_EQ(app.t->activeSceneName(), AirHockey::kSceneName);
  }
  void Press(const std::string& path) {
    auto* object = app->Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Press();
    app.t->Frames(1);
  }
  AppRun app;
};

TEST_F(AirHockeyInTheApp, QuitPostsTheVisitAndLoadsTheMainMenu) {
  struct Case {
    int stageNo;
    const char* eid;
  };
  for (const Case c : {Case{14, "34"}, Case{42, "17"}}) {
    SCOPED_TRACE(c.stageNo);
    Enter(c.stageNo);
    // The app may have sent events of this kind already, and the second case follows the first in
    // the same run, so the new one is counted from here.
    const auto before = app.Sent("duration_events").size();
    Press("Canvas/mainUI/QuitButton");
    app.Wait(1);
    EXPECT_EQ(app.t->activeSceneName(), "Menu");
    const auto sent = app.Sent("duration_events");
    ASSERT_EQ(sent.size(), before + 1);
    const auto& record = sent.back();
    // Searches the record's pairs in order and gives the first match. An absent "aid" or "eid"
    // yields a text unlike the expected numbers, so the failure message says what happened.
    auto field = [&record](const std::string& key) {
      for (const auto& [k, v] : record)
        if (k == key) return v;
      return std::string("(missing)");
    };
    EXPECT_EQ(field("aid"), std::to_string(c.stageNo));
    EXPECT_EQ(field("eid"), c.eid);
    EXPECT_NE(field("et"), "");
  }
}

TEST_F(AirHockeyInTheApp, LeavingFromAStoppedMatchLeavesTheAppsClockRunning) {
  Enter(3);
  Press("Canvas/mainUI/PlayButton");
  Press("Canvas/mainUI/secondMenu/OnePlayerButton");
  Press("Canvas/gameMenu/PauseButton");
  Press("Canvas/pauseMenu/HomeButton");
  // Home leaves the clock stopped, which is the state that must not follow the player out to the
  // menu.
  ASSERT_EQ(app->clock().timeScale, 0);
  Press("Canvas/mainUI/QuitButton");
  app.Wait(1);
  ASSERT_EQ(app.t->activeSceneName(), "Menu");
  // This is scaled game time: with the scale still at 0 it would not advance during the next
  // second, while a running clock adds about 1.
  const double gameTime = app->clock().time;
  app.Wait(1);
  EXPECT_NEAR(app->clock().time - gameTime, 1, 0.05);
}

}  // namespace
