/*
 * Runs the 2-D physics world through whole frames and checks what game code sees of it: motion,
 * contact callbacks, queries, bounds and layer masks. Objects carry a ContactLog that appends a
 * line for every contact callback it hears, and the tests run frames and then count those lines.
 * The log is static and outlives a run, so the fixture clears it before each test, and tests that
 * build a run for each case clear it again themselves. Small scripts act from inside the loop,
 * moving objects by their transforms or adding, destroying and spawning objects during a callback.
 * Unless a test changes it, the fixed step equals the 1/60 s frame, so frames count steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/physics2d_pick.hpp"
#include "engine/physics2d/physics_space2d.hpp"
#include "engine/core/run.hpp"
#include "engine/scene/layer_mask.hpp"
#include "engine/testing/test_run.hpp"

using engine::BodyType2D;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::ForceMode2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::testing::TestRun;

namespace {

// Writes every contact callback it gets as "<object>.<callback>:<other object>".
class ContactLog : public engine::Script<ContactLog> {
 public:
  static void Describe(engine::ClassBuilder<ContactLog>& c) { c.Name("ContactLog"); }
  // One list for all the logs, so lines from different objects stand in the order their callbacks
  // came and a test can compare positions in it.
  inline static std::vector<std::string> lines;
  // Keeps the whole Collision2D for what a text line leaves out, such as the relative velocity and
  // the contact points.
  inline static std::vector<Collision2D> enters;
  void OnCollisionEnter2D(const Collision2D& c) override {
    enters.push_back(c);
    Note("CollisionEnter", *c.collider);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", *c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.collider); }
  void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }

 private:
  // The listener comes first and the other side second: "plain.CollisionEnter:ground" is what
  // plain heard. Names are all that tells objects apart here, so those alive together in a test
  // need different ones.
  void Note(const std::string& what, Collider2D& other) {
    lines.push_back(gameObject().name + "." + what + ":" + other.gameObject().name);
  }
};

// Matches whole lines exactly. A misspelt object or callback name counts 0, so take care with the
// spelling where a test expects 0.
int Count(const std::string& line) {
  return static_cast<int>(std::count(ContactLog::lines.begin(), ContactLog::lines.end(), line));
}

class Physics2D : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  void SetUp() override {
    ContactLog::lines.clear();
    ContactLog::enters.clear();
    // One physics step per frame, so a test counts steps in frames.
    t->clock().fixedDeltaTime = kStep;
    // With gravity at 10, a body falling for one second reaches 10 units a second; the expected
    // speeds and heights below are worked out from this.
    t->physics2d().SetGravity({0, -10});
  }

  // The object has a log but no collider or body yet. Its layer is set before a collider is added,
  // so the collider starts out on the right one.
  GameObject& Object(const std::string& name, Vector2 at, int layer = 0) {
    auto& o = t->CreateObject(name);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.SetLayer(layer);
    o.AddComponent<ContactLog>();
    return o;
  }
  // Returns the body; the collider and the object are reached through gameObject(). With the
  // default radius a ball resting on the ground has its centre at y = 0.5.
  Rigidbody2D& Ball(const std::string& name, Vector2 at, float radius = 0.5f, int layer = 0) {
    auto& o = Object(name, at, layer);
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    return o.AddComponent<Rigidbody2D>();
  }
  // No body is added, so the box is static until a test gives its object a Rigidbody2D.
  BoxCollider2D& Box(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
    auto& box = Object(name, at, layer).AddComponent<BoxCollider2D>();
    box.SetSize(size);
    return box;
  }
  // A wide static floor whose top is at y = 0.
  BoxCollider2D& Ground(int layer = 0) { return Box("ground", {0, -0.5f}, {20, 1}, layer); }

  // Made afresh for every test. The dot reaches the harness (Frames, LogLines), the arrow reaches
  // the run it holds (clock, physics2d, CreateObject).
  TestRun t;
};

TEST_F(Physics2D, FallingBodyFollowsGravityTimesItsScaleAndDrivesItsTransform) {
  struct Case {
    float gravityScale;
    int steps;
  };
  for (const Case c : {Case{1, 60}, Case{2, 30}, Case{0, 45}}) {
    auto& ball = Ball("ball" + std::to_string(c.steps), {0, 100});
    ball.SetGravityScale(c.gravityScale);
    t.Frames(c.steps);
    // Box2D integrates velocity first, then position: y = y0 + g dt^2 n(n+1)/2.
    const double g = -10.0 * c.gravityScale;
    // For scale 1 and 60 steps this is 100 - 10 / 3600 * 60 * 61 / 2 = 94.917, a little below the
    // 95 of the smooth formula. Scale 2 over 30 steps gives 97.417, and scale 0 stays at 100.
    const double expected = 100 + g * kStep * kStep * c.steps * (c.steps + 1) / 2;
    EXPECT_NEAR(ball.position().y, expected, 1e-3) << "gravity scale " << c.gravityScale;
    EXPECT_NEAR(ball.transform().position().y, expected, 1e-3);
    EXPECT_NEAR(ball.velocity().y, g * kStep * c.steps, 1e-3);
    // The next ball starts from the same point, so this one has to be gone before it is made.
    t->DestroyImmediate(ball.gameObject());
  }
}

TEST_F(Physics2D, FastTakeOffsRiseAsHighAsTheirSpeedSays) {
  // At 50 steps a second each of these travels 2 to 4 units in its first step.
  t->clock().fixedDeltaTime = 0.02;
  t->physics2d().SetGravity({0, -100});
  struct Case {
    float takeOff;
    float apex;  // v^2 / 2g, less half a step of the take-off speed as the steps integrate
  };
  // For a take-off at 100: 100 * 100 / (2 * 100) = 50, less half of the 2 units covered in one
  // 0.02 s step, gives 49. In the same way 180 gives 162 - 1.8 and 200 gives 200 - 2. A limit on
  // travel per step would show as too low an apex.
  for (const Case c : {Case{100, 49}, Case{180, 160.2f}, Case{200, 198}}) {
    auto& ball = Ball("ball" + std::to_string(static_cast<int>(c.takeOff)), {0, 0});
    ball.SetVelocity({0, c.takeOff});
    float apex = 0;
    // Falling at 50 is well past the apex, where the speed is 0. The fastest ball gets there after
    // 2.5 s, about 150 frames, so the limit of 300 just keeps a failing run from looping on.
    for (int frame = 0; frame < 300 && ball.velocity().y > -50; ++frame) {
      t.Frames(1);
      apex = std::max(apex, ball.position().y);
    }
    EXPECT_NEAR(apex, c.apex, c.apex * 0.02f) << "take-off " << c.takeOff;
    t->DestroyImmediate(ball.gameObject());
  }
}

TEST_F(Physics2D, TimeScaleSlowsTheFixedSteps) {
  auto& ball = Ball("ball", {0, 100});
  // The step keeps its length and fewer of them run: 60 frames of 1/60 s at half speed make 0.5 s
  // of game time, which leaves the ball falling at 5.
  t->clock().timeScale = 0.5;
  t.Frames(60);  // 30 steps of game time
  EXPECT_NEAR(ball.velocity().y, -10.0 * kStep * 30, 1e-3);
}

TEST_F(Physics2D, BouncyBallComesBackUpAndAPlainOneRestsOnTheGround) {
  Ground();
  // The two balls stand 10 units apart, so the ground is all either can touch.
  auto& bouncy = Ball("bouncy", {-5, 3}, 0.5f);
  // The second value is the bounciness: 1 gives the full bounce checked below, while plain keeps
  // the default material.
  bouncy.SetMaterial({0.4f, 1});
  auto& plain = Ball("plain", {5, 3}, 0.5f);
  float highestAfterContact = -1;
  bool touched = false;
  // Falling 2.5 units takes about 0.71 s, or 42 frames, and climbing back takes as long, so 90
  // frames cover the whole first bounce.
  for (int i = 0; i < 90; ++i) {
    t.Frames(1);
    touched = touched || Count("bouncy.CollisionEnter:ground") > 0;
    // Heights count from the first contact on; otherwise the starting height of 3 would pass for a
    // rebound.
    if (touched) highestAfterContact = std::max(highestAfterContact, bouncy.position().y);
  }
  ASSERT_TRUE(touched);
  EXPECT_GT(highestAfterContact, 2.5f) << "a full bounce climbs back close to where it fell from";
  EXPECT_NEAR(plain.position().y, 0.5f, 0.05f);
  EXPECT_NEAR(plain.velocity().y, 0, 0.05f);
  EXPECT_EQ(Count("plain.CollisionEnter:ground"), 1);
  EXPECT_EQ(Count("ground.CollisionEnter:plain"), 1);
  EXPECT_GT(Count("plain.CollisionStay:ground"), 10);
  // The impact speed of a fall from 2.5 m: the ground comes up at the ball at about 7 m/s.
  auto hit = std::find_if(ContactLog::enters.begin(), ContactLog::enters.end(),
                          [](const Collision2D& c) { return c.otherCollider->gameObject().name == "plain"; });
  // Both sides of a contact add an entry. otherCollider is the listener's own collider, so the
  // search finds the event that plain heard, not the one the ground heard.
  ASSERT_NE(hit, ContactLog::enters.end());
  // The square root of 2 * 10 * 2.5 is 7.07. It is positive because the speed is that of the
  // ground as seen from the ball.
  EXPECT_NEAR(hit->relativeVelocity.y, 7.07f, 0.3f);
  // This is the body of the other side, and the ground has none.
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_FALSE(hit->contacts.empty());
}

TEST_F(Physics2D, TriggerPassedThroughGivesOneEnterAndOneExitToBothSides) {
  // The gate spans x from -0.5 to 0.5. A runner of radius 0.25 overlaps it from x = -0.75 to 0.75,
  // which at 0.1 units a step is about 15 steps, plenty for the stays counted below. After 70
  // frames it is at x = 4.
  Box("gate", {0, 0}, {1, 1}).SetTrigger(true);
  auto& runner = Ball("runner", {-3, 0}, 0.25f);
  runner.SetGravityScale(0);
  runner.SetVelocity({6, 0});
  t.Frames(70);
  EXPECT_GT(runner.position().x, 3);
  EXPECT_EQ(Count("runner.TriggerEnter:gate"), 1);
  EXPECT_EQ(Count("runner.TriggerExit:gate"), 1);
  EXPECT_EQ(Count("gate.TriggerEnter:runner"), 1);
  EXPECT_EQ(Count("gate.TriggerExit:runner"), 1);
  EXPECT_GT(Count("runner.TriggerStay:gate"), 3);
  EXPECT_EQ(Count("runner.CollisionEnter:gate"), 0);
  EXPECT_NEAR(runner.velocity().x, 6, 1e-4) << "a trigger does not push";
  const auto enter = std::find(ContactLog::lines.begin(), ContactLog::lines.end(), "runner.TriggerEnter:gate");
  const auto exit = std::find(ContactLog::lines.begin(), ContactLog::lines.end(), "runner.TriggerExit:gate");
  // Both lines were counted once above, so comparing their positions in the list compares the
  // order of the callbacks.
  EXPECT_LT(enter, exit);
}

// Moves its object by its transform each fixed step, as ships and bullets do.
class Mover : public engine::Script<Mover> {
 public:
  static void Describe(engine::ClassBuilder<Mover>& c) { c.Name("Mover"); }
  // Shared by every Mover and kept between runs, so a test that reads it has to clear it first.
  inline static std::vector<double> steps;
  Vector2 speed;
  void FixedUpdate() override {
    const double dt = engine::Run::Current().clock().deltaTime;
    steps.push_back(dt);
    // Moves the local position, so under a turned or scaled parent the object travels in the
    // parent's plane. A speed of 6 is 0.1 units a step at 1/60 s.
    transform().SetLocalPosition(transform().localPosition() + engine::Vector3{speed.x, speed.y, 0} * static_cast<float>(dt));
  }
};

TEST_F(Physics2D, KinematicCollidersMeetStaticAndKinematicTriggers) {
  struct Case {
    const char* what;
    bool moverTrigger, gateTrigger;
    bool gateKinematic;
    bool ignoreLayers;
    int expected;  // enters (and exits) on each side
  };
  const Case cases[] = {
      {"kinematic through a static trigger", false, true, false, false, 1},
      {"kinematic trigger through a static box", true, false, false, false, 1},
      {"kinematic through a kinematic trigger", false, true, true, false, 1},
      {"neither a trigger: no contact", false, false, false, false, 0},
      {"the layers ignore each other", false, true, false, true, 0},
  };
  for (const Case& c : cases) {
    ContactLog::lines.clear();
    // The pair is set both ways, with false lifting the rule, so a case does not depend on the one
    // before it.
    t->physics2d().IgnoreLayerCollision(3, 4, c.ignoreLayers);
    auto& gate = Box("gate", {0, 0}, {1, 1}, 4);
    gate.SetTrigger(c.gateTrigger);
    // Without this the gate has no body of its own and counts as static.
    if (c.gateKinematic) gate.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
    auto& ship = Box("ship", {-3, 0}, {0.5f, 0.5f}, 3);
    ship.SetTrigger(c.moverTrigger);
    ship.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
    ship.gameObject().AddComponent<Mover>().speed = {6, 0};
    // The ship goes from x = -3 to 4, and overlaps the gate while its centre is between -0.75 and
    // 0.75, about 15 steps.
    t.Frames(70);
    EXPECT_GT(ship.transform().position().x, 3) << c.what;
    EXPECT_NEAR(ship.transform().position().y, 0, 1e-5) << c.what << ": not pushed";
    for (const char* line : {"ship.TriggerEnter:gate", "ship.TriggerExit:gate", "gate.TriggerEnter:ship", "gate.TriggerExit:ship"})
      EXPECT_EQ(Count(line), c.expected) << c.what << ": " << line;
    if (c.expected) {
      EXPECT_GT(Count("ship.TriggerStay:gate"), 3) << c.what;
    }
    EXPECT_EQ(Count("ship.CollisionEnter:gate"), 0) << c.what;
    // The next case uses the same two names. Anything logged by this removal is wiped by the clear
    // at the top of the loop.
    t->DestroyImmediate(gate.gameObject());
    t->DestroyImmediate(ship.gameObject());
  }
}

TEST_F(Physics2D, FixedUpdateReadsTheFixedStepAsItsTime) {
  // A step of 0.02 s is longer than the 1/60 s frame, so a script that were given the frame's time
  // would record a different number.
  t->clock().fixedDeltaTime = 0.02;
  Mover::steps.clear();
  Object("mover", {0, 0}).AddComponent<Mover>();
  t.Frames(30);
  // With no steps recorded the loop below would check nothing and still pass.
  ASSERT_FALSE(Mover::steps.empty());
  for (double dt : Mover::steps) EXPECT_DOUBLE_EQ(dt, 0.02);
  EXPECT_DOUBLE_EQ(t->clock().deltaTime, 1.0 / 60.0) << "the frame's own time is back after the steps";
}

TEST_F(Physics2D, DisablingAColliderEndsItsContactsWithAnExit) {
  auto& gate = Box("gate", {0, 0}, {4, 4});
  gate.SetTrigger(true);
  auto& sitter = Ball("sitter", {0, 0}, 0.25f);
  sitter.SetGravityScale(0);
  t.Frames(3);
  ASSERT_EQ(Count("sitter.TriggerEnter:gate"), 1);
  // The sitter has no gravity and stays in the middle of the gate, so the exit can come from the
  // switch alone and not from movement.
  gate.SetEnabled(false);
  t.Frames(3);
  EXPECT_EQ(Count("sitter.TriggerExit:gate"), 1);
}

TEST_F(Physics2D, ColliderOnAChildShapesTheParentsBodyAndItsCallbacksReachBoth) {
  Ground();
  auto& cart = Object("cart", {0, 3});
  auto& body = cart.AddComponent<Rigidbody2D>();
  // The wheel hangs 2 units to one side of the cart, so landing on it would tip a cart that was
  // free to turn and spoil the height and place checked below.
  body.SetFreezeRotation(true);
  auto& wheel = t->CreateObject("wheel");
  // The parent comes first, so that (2, -1) is measured from the cart and the wheel starts at (2,
  // 2) in the world.
  wheel.transform().SetParent(&cart.transform());
  wheel.transform().SetLocalPosition({2, -1, 0});
  wheel.AddComponent<ContactLog>();
  auto& circle = wheel.AddComponent<CircleCollider2D>();
  circle.SetOffset({0, -0.5f});
  t.Frames(90);
  // The wheel's lowest point is 2 below the cart: 1 from its place, 0.5 offset, 0.5 radius.
  EXPECT_NEAR(body.position().y, 2, 0.05f);
  // The wheel has no body of its own, so its collider belongs to the nearest body above it, the
  // cart's.
  EXPECT_EQ(circle.attachedRigidbody(), &body);
  EXPECT_EQ(Count("wheel.CollisionEnter:ground"), 1);
  EXPECT_EQ(Count("cart.CollisionEnter:ground"), 1);
  EXPECT_NEAR(wheel.transform().position().x, 2, 1e-3);
}

// On its first trigger enter, gives the other collider's object a ContactLog of its own.
class Recruiter : public engine::Script<Recruiter> {
 public:
  static void Describe(engine::ClassBuilder<Recruiter>& c) { c.Name("Recruiter"); }
  void OnTriggerEnter2D(Collider2D& other) override {
    // The check keeps a later enter from adding a second log, which would write every line of that
    // object twice.
    if (!other.gameObject().GetComponent<ContactLog>()) other.gameObject().AddComponent<ContactLog>();
  }
};

// Who hears a contact is worked out again after whatever could change it, between steps and
// inside the callbacks of one step.
TEST_F(Physics2D, ContactReceiversFollowComponentsAddedSwitchedAndBodiesChanged) {
  auto& gate = Box("gate", {0, 0}, {4, 4});
  gate.SetTrigger(true);
  auto& carrier = Object("carrier", {0, 0});
  auto& rider = t->CreateObject("rider");
  // The rider sits under the carrier and starts with a body of its own, so the carrier's log hears
  // nothing until that body goes.
  rider.transform().SetParent(&carrier.transform());
  rider.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
  auto& ownBody = rider.AddComponent<Rigidbody2D>();
  ownBody.SetGravityScale(0);
  t.Frames(3);
  ASSERT_EQ(Count("gate.TriggerEnter:rider"), 1);
  EXPECT_EQ(Count("carrier.TriggerStay:gate"), 0) << "the rider's own body holds its collider";

  auto& log = rider.AddComponent<ContactLog>();
  t.Frames(1);
  // One frame is one step and one step gives one stay, so exact counts show from which step on the
  // log was heard.
  EXPECT_EQ(Count("rider.TriggerStay:gate"), 1) << "added between steps";
  log.SetEnabled(false);
  t.Frames(2);
  EXPECT_EQ(Count("rider.TriggerStay:gate"), 1) << "switched off";
  log.SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(Count("rider.TriggerStay:gate"), 2) << "switched on again";

  // The collider goes over to the carrier's body, and the carrier's behaviours hear it.
  carrier.AddComponent<Rigidbody2D>().SetGravityScale(0);
  // Destroy acts at the end of the frame, so the second of the two frames is the first in which
  // the carrier's body holds the collider from the start.
  t->Destroy(ownBody);
  t.Frames(2);
  // Stays and enters are added together, so the test holds whether the change of body is told as
  // the same contact going on or as a new one.
  const int carrierLines = Count("carrier.TriggerStay:gate") + Count("carrier.TriggerEnter:gate");
  EXPECT_GT(carrierLines, 0);
  t->DestroyImmediate(log);
  const int riderLines = Count("rider.TriggerStay:gate");
  t.Frames(2);
  EXPECT_EQ(Count("rider.TriggerStay:gate"), riderLines) << "destroyed";
  // Two more steps give exactly two more lines, which shows that destroying the rider's log left
  // the carrier's alone.
  EXPECT_EQ(Count("carrier.TriggerStay:gate") + Count("carrier.TriggerEnter:gate"), carrierLines + 2);
}

TEST_F(Physics2D, AReceiverAddedByAnEarlierCallbackOfTheSameStepHearsTheRest) {
  // The gate is made first, so its side of each contact is told first.
  auto& gate = t->CreateObject("gate");
  auto& box = gate.AddComponent<BoxCollider2D>();
  box.SetSize({4, 4});
  box.SetTrigger(true);
  gate.AddComponent<Recruiter>();
  auto& visitor = t->CreateObject("visitor");
  // The gate reaches up to y = 2, so the visitor starts clear of it. At 30 units a second it moves
  // 0.5 a step, and 30 frames take it to about y = -9, in at the top and out at the bottom.
  visitor.transform().SetLocalPosition({0, 6, 0});
  visitor.AddComponent<CircleCollider2D>().SetRadius(0.25f);
  auto& body = visitor.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  t.Frames(2);
  body.SetVelocity({0, -30});
  t.Frames(30);
  EXPECT_EQ(Count("visitor.TriggerEnter:gate"), 1) << "the log the gate gave it in the same step";
  EXPECT_EQ(Count("visitor.TriggerExit:gate"), 1);
}

TEST_F(Physics2D, RaycastHitsTheNearestColliderOnTheMaskedLayers) {
  Box("near", {2, 0}, {1, 1}, 3);
  Box("far", {5, 0}, {1, 1}, 0);
  // Its left side, at x = 0.75, is nearer to the origin than "near" at 1.5 or "far" at 4.5, so it
  // would win every ray whose mask takes in layer 0 if triggers were not left out.
  Box("sensor", {1, 0}, {0.5f, 0.5f}, 0).SetTrigger(true);
  auto& physics = t->physics2d();
  physics.queriesHitTriggers = false;
  struct Case {
    int mask;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  for (const Case c : {Case{engine::kAllLayers2D, "near", 1.5f}, Case{1 << 0, "far", 4.5f}, Case{1 << 3, "near", 1.5f},
                       Case{1 << 7, nullptr, 0}}) {
    // The direction is three units long on purpose of the check: distances come back in world
    // units, 1.5 for "near", not as the fraction 0.5 of the direction.
    const auto hit = physics.Raycast({0, 0}, {3, 0}, 100, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit) << "mask " << c.mask;
      continue;
    }
    ASSERT_TRUE(hit) << "mask " << c.mask;
    EXPECT_EQ(hit->collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4);
  }
  EXPECT_FALSE(physics.Raycast({0, 0}, {3, 0}, 1.4f)) << "too short to reach";
  EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0})) << "no direction, no hit";
  physics.queriesHitTriggers = true;
  EXPECT_EQ(physics.Raycast({0, 0}, {1, 0})->collider->gameObject().name, "sensor");
}

TEST_F(Physics2D, RaysStartingInsideEdgesTriggersAndZeroDirections) {
  Box("block", {0, 0}, {2, 2});                         // x and y from -1 to 1
  Box("gate", {5, 0}, {1, 1}).SetTrigger(true);          // x from 4.5 to 5.5
  auto& physics = t->physics2d();
  struct Case {
    const char* what;
    Vector2 origin, direction;
    bool hitTriggers, startInColliders;
    const char* expected;  // nullptr: no hit
    float distance;
    Vector2 point, normal;
  };
  // A ray that starts inside a shape reports distance 0, the origin as the point and the reversed
  // direction as the normal: going up gives (0, -1). With startInColliders off, the ray from x =
  // 0.5 passes the block and meets the gate's side at 4.5, a distance of 4.
  const Case cases[] = {
      {"inside, going out", {0.5f, 0}, {2, 0}, true, true, "block", 0, {0.5f, 0}, {-1, 0}},
      {"inside, going up", {0, 0}, {0, 3}, true, true, "block", 0, {0, 0}, {0, -1}},
      {"inside, the rule off: sees past it", {0.5f, 0}, {1, 0}, true, false, "gate", 4, {4.5f, 0}, {-1, 0}},
      {"on the edge, going out", {1, 0}, {1, 0}, true, true, "block", 0, {1, 0}, {-1, 0}},
      {"outside, at the edge", {-3, 0}, {1, 0}, true, true, "block", 2, {-1, 0}, {-1, 0}},
      {"along the top edge: grazes the corner", {-3, 1}, {1, 0}, true, true, "block", 2, {-1, 1}, {-1, 0}},
      {"just above the top edge", {-3, 1.01f}, {1, 0}, true, true, nullptr, 0, {}, {}},
      {"inside a trigger", {5, 0}, {1, 0}, true, true, "gate", 0, {5, 0}, {-1, 0}},
      {"inside a trigger, triggers off", {5, 0}, {1, 0}, false, true, nullptr, 0, {}, {}},
      {"towards a trigger, triggers off", {2, 0}, {1, 0}, false, true, nullptr, 0, {}, {}},
      {"towards a trigger", {2, 0}, {1, 0}, true, true, "gate", 2.5f, {4.5f, 0}, {-1, 0}},
      {"zero direction inside", {0, 0}, {0, 0}, true, true, nullptr, 0, {}, {}},
      {"zero direction outside", {-3, 0}, {0, 0}, true, true, nullptr, 0, {}, {}},
  };
  for (const Case& c : cases) {
    // Both switches stay on the physics world from one query to the next, so every case sets the
    // pair.
    physics.queriesHitTriggers = c.hitTriggers;
    physics.queriesStartInColliders = c.startInColliders;
    const auto hit = physics.Raycast(c.origin, c.direction, 10);
    if (!c.expected) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider->gameObject().name, c.expected) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3) << c.what;
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-3) << c.what;
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-3) << c.what;
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4) << c.what;
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4) << c.what;
  }
}

TEST_F(Physics2D, BoundsFollowSizeOffsetScaleAndRotation) {
  struct Case {
    const char* what;
    Vector2 size, offset, scale;
    float angle;
    Vector2 center, extents;
  };
  // In the third case the offset 1 doubles with the scale, so the centre is 3 + 2 = 5, and the
  // half sizes are 2 * 2 / 2 = 2 and 1 * 3 / 2 = 1.5. A quarter turn takes the offset (1, 0) to
  // (0, 1) and swaps the half sizes. At 45 degrees a 2 by 2 square reaches half its diagonal,
  // 1.41421.
  const Case cases[] = {
      {"plain", {2, 1}, {0, 0}, {1, 1}, 0, {3, 4}, {1, 0.5f}},
      {"offset", {2, 1}, {1, 0}, {1, 1}, 0, {4, 4}, {1, 0.5f}},
      {"scaled, offset scales too", {2, 1}, {1, 0}, {2, 3}, 0, {5, 4}, {2, 1.5f}},
      {"turned a quarter", {2, 1}, {1, 0}, {1, 1}, 90, {3, 5}, {0.5f, 1}},
      {"turned 45", {2, 2}, {0, 0}, {1, 1}, 45, {3, 4}, {1.41421f, 1.41421f}},
      {"scaled then turned", {2, 1}, {0, 0}, {2, 1}, 90, {3, 4}, {0.5f, 2}},
  };
  for (const Case& c : cases) {
    auto& box = Box(c.what, {3, 4}, c.size);
    box.SetOffset(c.offset);
    box.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    box.transform().SetLocalEulerAngles({0, 0, c.angle});
    const engine::Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-4) << c.what;
    EXPECT_NEAR(b.center.y, c.center.y, 1e-4) << c.what;
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4) << c.what;
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4) << c.what;
  }
  auto& ball = Object("ball", {1, 1}).AddComponent<CircleCollider2D>();
  ball.SetRadius(0.5f);
  // The larger of the two scales wins: 0.5 * 3 = 1.5, also across x, where the scale is 1.
  ball.transform().SetLocalScale({1, 3, 1});
  EXPECT_NEAR(ball.bounds().extents.x, 1.5f, 1e-4) << "a circle stays round at its larger scale";
}

TEST_F(Physics2D, LayerNamesGiveLayersAndMasks) {
  using engine::LayerMask;
  // The entry for 40 is refused without spoiling the other two. "Default" answers to layer 0
  // though it is not in this list.
  LayerMask::SetNames({{8, "Ground"}, {9, "Player"}, {40, "Nowhere"}});
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1) << "refused, out of range";
  EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // A name that is not known adds no bit: 256 + 512, with nothing for the third name.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Player", "nothing"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Default"}), 1);
  EXPECT_EQ(LayerMask::LayerToName(9), "Player");
  EXPECT_TRUE(t.Logged("LayerMask: layers are 0 to 31, not 40 ('Nowhere')"));
  Box("floor", {0, -2}, {4, 1}, 8);
  Box("wall", {0, 2}, {4, 1}, 9);
  const auto hit = t->physics2d().Raycast({0, 0}, {0, -1}, 10, LayerMask::GetMask({"Ground"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "floor");
  // The wall is straight above, but on layer 9, so a mask of Ground alone lets the ray through.
  EXPECT_FALSE(t->physics2d().Raycast({0, 0}, {0, 1}, 10, LayerMask::GetMask({"Ground"})));
}

TEST_F(Physics2D, OverlapQueriesFindShapesOnTheMaskedLayers) {
  Box("a", {0, 0}, {1, 1}, 1);
  Box("b", {3, 0}, {1, 1}, 2);
  auto& physics = t->physics2d();
  // Sorts the names, so the checks do not lean on the order in which a query returns its hits.
  auto names = [](const std::vector<Collider2D*>& hits) {
    std::vector<std::string> found;
    for (auto* c : hits) found.push_back(c->gameObject().name);
    std::sort(found.begin(), found.end());
    return found;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(physics.OverlapPointAll({0.4f, 0.4f})), Names{"a"});
  EXPECT_EQ(names(physics.OverlapPointAll({0.6f, 0.4f})), Names{});
  // The boxes end at x = 0.5 and begin again at 2.5. A circle at 1.5 with radius 1.1 spans 0.4 to
  // 2.6 and touches both; with radius 0.5 it spans 1 to 2 and fits between them. The box 2.2 wide
  // reaches as far as the larger circle.
  EXPECT_EQ(names(physics.OverlapCircleAll({1.5f, 0}, 1.1f)), (Names{"a", "b"}));
  EXPECT_EQ(names(physics.OverlapCircleAll({1.5f, 0}, 1.1f, 1 << 2)), Names{"b"});
  EXPECT_EQ(names(physics.OverlapCircleAll({1.5f, 0}, 0.5f)), Names{});
  EXPECT_EQ(names(physics.OverlapBoxAll({1.5f, 0}, {2.2f, 0.2f}, 0)), (Names{"a", "b"}));
  EXPECT_EQ(names(physics.OverlapBoxAll({1.5f, 0}, {2.2f, 0.2f}, 90)), Names{}) << "turned upright it fits the gap";
  EXPECT_EQ(physics.OverlapPoint({3, 0}, 1 << 1), nullptr);
}

TEST_F(Physics2D, MovingATransformMovesItsShape) {
  auto& box = Box("box", {0, 0}, {1, 1});
  auto& physics = t->physics2d();
  ASSERT_NE(physics.OverlapPoint({0, 0}), nullptr);
  box.transform().SetLocalPosition({10, 0, 0});
  // No frame runs between the move and this query, so the query itself has to bring the shape up
  // to date.
  EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(physics.OverlapPoint({10, 0}), &box);
  auto& ball = Ball("ball", {0, 50});
  t.Frames(1);
  // Puts a dynamic body somewhere else between steps. The step that follows must start from there
  // and still apply gravity, hence the check that y has dropped below 0.
  ball.transform().SetLocalPosition({-20, 0, 0});
  t.Frames(1);
  EXPECT_NEAR(ball.position().x, -20, 1e-4) << "a teleported body starts from where it was put";
  EXPECT_LT(ball.position().y, 0);
}

// Each change to a shape's place or switches, made between two queries of one frame, is seen by
// the second query: only what changed is looked at again, so each kind must reach the world.
TEST_F(Physics2D, QueriesSeeEveryKindOfChangeMadeSinceTheLastQuery) {
  auto& holder = Object("holder", {0, 0});
  auto& box = Box("box", {2, 0}, {1, 1});
  box.transform().SetParent(&holder.transform());
  auto& physics = t->physics2d();
  auto hitAt = [&](Vector2 p) { return physics.OverlapPoint(p) == &box; };
  ASSERT_TRUE(hitAt({2, 0}));
  struct Case {
    const char* what;
    std::function<void()> change;
    Vector2 now, notAt;  // the shape holds `now` and no longer `notAt`
  };
  // The cases build on each other, so their order matters. The box goes from (2, 0) to (2, 5),
  // turns about the holder to (0, 7), and moves out to (0, 9) as the scale doubles its distance.
  // Size 3 at scale 2 then reaches from y = 6 to 12. Off the parent it keeps its place, and an
  // offset of 10 takes the shape to (10, 9).
  const Case cases[] = {
      {"the parent moves", [&] { holder.transform().SetLocalPosition({0, 5, 0}); }, {2, 5}, {2, 0}},
      {"the parent turns", [&] { holder.transform().SetLocalEulerAngles({0, 0, 90}); }, {0, 7}, {2, 5}},
      {"the parent grows", [&] { holder.transform().SetLocalScale({2, 2, 1}); }, {0, 9}, {0, 7}},
      {"the shape grows", [&] { box.SetSize({3, 3}); }, {2, 9}, {0, 0}},
      {"it leaves the parent", [&] { box.transform().SetParent(nullptr, true); box.transform().SetLocalEulerAngles({}); box.transform().SetLocalScale({1, 1, 1}); }, {0, 9}, {0, 13}},
      {"its offset moves", [&] { box.SetOffset({10, 0}); }, {10, 9}, {0, 9}},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(hitAt(c.now)) << c.what;
    EXPECT_FALSE(hitAt(c.notAt)) << c.what;
  }
  const Vector2 at{10, 9};
  const std::pair<const char*, std::function<void(bool)>> switches[] = {
      {"the object", [&](bool on) { box.gameObject().SetActive(on); }},
      {"the collider", [&](bool on) { box.SetEnabled(on); }},
      {"the layer", [&](bool on) { box.gameObject().SetLayer(on ? 0 : 5); }},
  };
  // Off and on are checked for each switch, and the mask of layer 0 makes the move to layer 5 look
  // like the other two.
  for (const auto& [what, turn] : switches) {
    turn(false);
    EXPECT_EQ(physics.OverlapPoint(at, 1 << 0), nullptr) << what << " off";
    turn(true);
    EXPECT_EQ(physics.OverlapPoint(at, 1 << 0), &box) << what << " on again";
  }
  t->DestroyImmediate(box.gameObject());
  EXPECT_EQ(physics.OverlapPoint(at), nullptr) << "destroyed";
  auto& fresh = Box("fresh", {10, 9}, {1, 1});
  EXPECT_EQ(physics.OverlapPoint(at), &fresh) << "made since the last query";
}

// A shape on the body of its own object is left alone when the object only moves, so every other
// change made with a move, before the world looks again, must still reach the shape.
TEST_F(Physics2D, AMovedBodysShapeFollowsEveryOtherChangeMadeWithTheMove) {
  auto& box = Box("box", {0, 0}, {1, 1});
  box.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
  auto& o = box.gameObject();
  auto& physics = t->physics2d();
  ASSERT_EQ(physics.OverlapPoint({0, 0}), &box);
  struct Case {
    const char* what;
    std::function<void()> change;
    Vector2 now, notAt;  // the shape holds `now` and no longer `notAt`
    bool inFrames;       // seen by a step rather than by a query
  };
  // These too build on each other. At x = 5 and scale 3 the box spans 3.5 to 6.5 and holds 6.2,
  // which it would miss at its old size. A width of 4 about x = 0 reaches 2 and so holds 1.8.
  const Case cases[] = {
      {"moved, then grown", [&] { o.transform().SetLocalPosition({5, 0, 0}); o.transform().SetLocalScale({3, 3, 1}); }, {6.2f, 0}, {0, 0}, false},
      {"grown back, then moved", [&] { o.transform().SetLocalScale({1, 1, 1}); o.transform().SetLocalPosition({0, 5, 0}); }, {0, 5}, {6.2f, 0}, false},
      {"moved, then resized", [&] { o.transform().SetLocalPosition({0, 10, 0}); box.SetSize({4, 1}); }, {1.8f, 10}, {0, 5}, false},
      {"resized back and moved between steps", [&] { box.SetSize({1, 1}); o.transform().SetLocalPosition({0, 15, 0}); }, {0, 15}, {1.8f, 10}, true},
  };
  for (const Case& c : cases) {
    c.change();
    // Lets a step, not a query, be the first to see the two changes.
    if (c.inFrames) t.Frames(2);
    EXPECT_EQ(physics.OverlapPoint(c.now), &box) << c.what;
    EXPECT_EQ(physics.OverlapPoint(c.notAt), nullptr) << c.what;
  }
  // No query comes between the move and the new layer, so both changes are waiting when the world
  // next looks.
  o.transform().SetLocalPosition({0, 20, 0});
  o.SetLayer(5);
  EXPECT_EQ(physics.OverlapPoint({0, 20}, 1 << 0), nullptr) << "moved, then re-layered";
  o.transform().SetLocalPosition({0, 25, 0});
  o.SetActive(false);
  EXPECT_EQ(physics.OverlapPoint({0, 25}), nullptr) << "moved, then switched off";
}

// The step leaves Box2D out while no body has a motion of its own, so a velocity given to a
// kinematic body that stood still must still be seen.
TEST_F(Physics2D, AKinematicBodyThatStoodStillMovesOnceGivenAVelocity) {
  auto& box = Box("box", {0, 0}, {1, 1});
  auto& body = box.gameObject().AddComponent<Rigidbody2D>();
  body.SetBodyType(BodyType2D::Kinematic);
  // Ten frames at rest, so that the body has really been standing still before it is given a
  // speed.
  t.Frames(10);
  body.SetVelocity({3, 0});
  t.Frames(60);
  // One second at 3 units a second. The margin of 0.06 allows for one step of 0.05 more or less.
  EXPECT_NEAR(box.transform().position().x, 3, 0.06f);
  body.SetVelocity({});
  body.SetAngularVelocity(90);
  t.Frames(60);
  EXPECT_NEAR(box.transform().position().x, 3, 0.06f) << "stopped";
  // One second at 90 degrees a second; a step turns 1.5 degrees, so the margin of 2 again allows
  // for one.
  EXPECT_NEAR(body.rotation(), 90, 2);
  body.SetAngularVelocity(0);
  t.Frames(10);
  EXPECT_NEAR(body.rotation(), 90, 2) << "stopped turning";
}

// A platform moved by its transform is carried by the step at the speed of the move, so a box
// resting on it rides along and is never pushed off by a jump.
TEST_F(Physics2D, KinematicPlatformMovedByItsTransformCarriesWhatRestsOnIt) {
  auto& platform = Box("platform", {0, 0}, {6, 1});
  platform.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
  platform.gameObject().AddComponent<Mover>().speed = {0, 1};
  // The platform's top is at 0.5 and the rider's underside too, so the two touch from the start
  // and no fall comes into the result.
  auto& rider = Box("rider", {0, 1}, {1, 1});
  rider.gameObject().AddComponent<Rigidbody2D>();
  t.Frames(120);
  EXPECT_NEAR(platform.transform().position().y, 2, 0.05f);
  const float top = platform.transform().position().y + 0.5f;
  EXPECT_NEAR(rider.transform().position().y, top + 0.5f, 0.05f) << "rides on the platform, not through it";
  EXPECT_NEAR(platform.transform().position().x, 0, 1e-6) << "the platform keeps the place its transform gives";
  // Exact on purpose: the transform drives this body, so not even a rounding error may come back
  // from it.
  EXPECT_EQ(platform.transform().localEulerAngles().z, 0);
}

TEST_F(Physics2D, MassSetAfterTheFirstStepCounts) {
  t->physics2d().SetGravity({0, 0});
  auto& ball = Ball("ball", {0, 0});
  // This frame lets the world take the body in with its first mass, so the change below has to
  // reach a body already in use.
  t.Frames(1);
  ball.SetMass(4);
  t.Frames(1);
  ball.AddForce({2, 0}, ForceMode2D::Impulse);
  // An impulse changes the speed at once by impulse over mass, 2 / 4 = 0.5, with no step needed in
  // between.
  EXPECT_NEAR(ball.velocity().x, 0.5f, 1e-4);
}

// Destroys the other side of its first collision, at once or at the end of the frame.
class Smasher : public engine::Script<Smasher> {
 public:
  static void Describe(engine::ClassBuilder<Smasher>& c) { c.Name("Smasher"); }
  bool immediate = false;
  bool destroySelf = false;
  bool spawn = false;
  bool done = false;
  void OnCollisionEnter2D(const Collision2D& c) override {
    // Marks itself done before doing anything else, so a second contact, even one in the same
    // step, finds it spent.
    if (std::exchange(done, true)) return;
    // Adds a collider and a body while the contact callbacks are being told.
    if (spawn) {
      auto& o = engine::run().CreateObject("spawned");
      o.transform().SetLocalPosition({0, 5, 0});
      o.AddComponent<CircleCollider2D>();
      o.AddComponent<Rigidbody2D>();
    }
    // Last: destroying itself at once frees this handler.
    GameObject& victim = destroySelf ? gameObject() : c.collider->gameObject();
    if (immediate) engine::run().DestroyImmediate(victim);
    else engine::run().Destroy(victim);
  }
};

TEST_F(Physics2D, DestroyingInsideAContactCallbackIsSafeDeferredOrImmediate) {
  struct Case {
    bool immediate, destroySelf, spawn;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, false},
                       Case{false, true, true}, Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "immediate " << c.immediate << " self " << c.destroySelf << " spawn " << c.spawn);
    // A run of its own, apart from the fixture's, because a case may leave the world without its
    // ground.
    TestRun run;
    run->clock().fixedDeltaTime = kStep;
    ContactLog::lines.clear();
    auto& ground = run->CreateObject("ground");
    ground.transform().SetLocalPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider2D>().SetSize({20, 1});
    ground.AddComponent<ContactLog>();
    auto& smasher = ground.AddComponent<Smasher>();
    smasher.immediate = c.immediate, smasher.destroySelf = c.destroySelf, smasher.spawn = c.spawn;
    auto& ball = run->CreateObject("ball");
    ball.transform().SetLocalPosition({0, 1, 0});
    ball.AddComponent<ContactLog>();
    ball.AddComponent<CircleCollider2D>();
    ball.AddComponent<Rigidbody2D>();
    // A Ref reads as null once its object is destroyed, which the plain references to the ground
    // and the ball cannot show.
    engine::Ref<GameObject> groundRef(ground), ballRef(ball);
    run.Frames(60);
    EXPECT_EQ(c.destroySelf ? groundRef.Get() : ballRef.Get(), nullptr);
    // Left out for the deferred cases: there the ball lives on to the end of the frame and may
    // still hear its side of the contact.
    if (c.immediate && !c.destroySelf) {
      EXPECT_EQ(Count("ball.CollisionEnter:ground"), 0) << "the destroyed side hears nothing";
    }
    // Destroying a side counts as no exit, for the one destroyed or for the one left.
    EXPECT_EQ(Count("ball.CollisionExit:ground") + Count("ground.CollisionExit:ball"), 0);
    if (c.spawn) {
      EXPECT_NE(run->Find("spawned"), nullptr);
    }
    // The world is whole afterwards: what is left still collides and answers queries.
    auto& probe = run->CreateObject("probe");
    // Three units to the side keeps the probe clear of the spawned ball at x = 0.
    probe.transform().SetLocalPosition({3, 2, 0});
    probe.AddComponent<CircleCollider2D>();
    auto& body = probe.AddComponent<Rigidbody2D>();
    run.Frames(60);
    if (c.destroySelf) {
      // A probe with nothing under it falls from y = 2 well past -1 in the 60 frames; with the
      // ground it rests at its radius, 0.5.
      EXPECT_LT(body.position().y, -1) << "no ground left";
    } else {
      EXPECT_NEAR(body.position().y, 0.5f, 0.05f);
    }
  }
}

TEST_F(Physics2D, IgnoredLayerPairPassesThroughAndOthersStillCollide) {
  auto& physics = t->physics2d();
  Ground(9);
  auto& ghost = Ball("ghost", {-2, 2}, 0.5f, 8);
  auto& solid = Ball("solid", {2, 2}, 0.5f, 7);
  physics.IgnoreLayerCollision(8, 9);
  // Asked in the opposite order to the call above: the pair has no direction.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(7, 9));
  t.Frames(120);  // long enough for the resting ball to fall asleep
  EXPECT_LT(ghost.position().y, -2);
  EXPECT_NEAR(solid.position().y, 0.5f, 0.05f);
  EXPECT_EQ(Count("ghost.CollisionEnter:ground"), 0);

  // Changing the matrix applies to contacts already touching.
  physics.IgnoreLayerCollision(7, 9);
  // The ball may be asleep, so the change has to wake it as well as end the contact. Falling from
  // 0.5 to below -2 takes about 0.7 s, within the 60 frames.
  t.Frames(60);
  EXPECT_LT(solid.position().y, -2);
  EXPECT_EQ(Count("solid.CollisionExit:ground"), 1);
}

TEST_F(Physics2D, BodyControlsMassForcesFrozenRotationAndMovePosition) {
  t->physics2d().SetGravity({0, 0});
  auto& light = Ball("light", {0, 0});
  auto& heavy = Ball("heavy", {0, 10});
  // The same impulse of 2 gives 2 / 1 = 2 to the light ball and 2 / 4 = 0.5 to this one.
  heavy.SetMass(4);
  t.Frames(1);
  light.AddForce({2, 0}, ForceMode2D::Impulse);
  heavy.AddForce({2, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(light.velocity().x, 2, 1e-4);
  EXPECT_NEAR(heavy.velocity().x, 0.5f, 1e-4);

  auto& spinner = Ball("spinner", {0, 20});
  auto& frozen = Ball("frozen", {0, 30});
  frozen.SetFreezeRotation(true);
  t.Frames(1);
  spinner.AddTorque(5, ForceMode2D::Impulse);
  frozen.AddTorque(5, ForceMode2D::Impulse);
  t.Frames(10);
  EXPECT_GT(std::abs(spinner.transform().localEulerAngles().z), 1);
  EXPECT_EQ(frozen.transform().localEulerAngles().z, 0);

  auto& mover = Ball("mover", {0, 40});
  mover.SetBodyType(BodyType2D::Kinematic);
  t.Frames(1);
  // The move takes a single step whatever its length: first about 0.6 units, then more than 40.
  for (const Vector2 target : {Vector2{0.5f, 40.3f}, Vector2{30, 12}}) {  // a glide, then a jump
    mover.MovePosition(target);
    t.Frames(1);
    EXPECT_NEAR(mover.transform().position().x, target.x, 1e-3);
    EXPECT_NEAR(mover.transform().position().y, target.y, 1e-3);
    EXPECT_NEAR(mover.velocity().magnitude(), 0, 1e-4) << "the move does not linger as a velocity";
  }
}

TEST_F(Physics2D, BadValuesAreRefusedWithAnErrorAndTheOldOnesKept) {
  auto& o = Object("shape", {0, 0});
  auto& polygon = o.AddComponent<engine::PolygonCollider2D>();
  const auto before = polygon.points();
  // The first call has too few points and the second has three on one line. Both return false and
  // must leave the points as they were.
  EXPECT_FALSE(polygon.SetPoints({{0, 0}, {1, 0}}));
  EXPECT_FALSE(polygon.SetPoints({{0, 0}, {1, 1}, {2, 2}}));
  EXPECT_EQ(polygon.points(), before);
  EXPECT_TRUE(polygon.SetPoints({{0, 0}, {2, 0}, {0, 2}}));
  // The triangle's long side is the line x + y = 2, so (0.5, 0.5) is inside and (1.5, 1.5) is
  // outside. Its bounding square would hold both, so this tells the two shapes apart.
  EXPECT_EQ(t->physics2d().OverlapPoint({0.5f, 0.5f}), &polygon);
  EXPECT_EQ(t->physics2d().OverlapPoint({1.5f, 1.5f}), nullptr);

  auto& body = o.AddComponent<Rigidbody2D>();
  body.SetMass(-1);
  EXPECT_EQ(body.mass(), 1);
  t->physics2d().IgnoreLayerCollision(3, 32);
  // The refused layer 32 must not have been brought down to 31, the highest there is.
  EXPECT_FALSE(t->physics2d().GetIgnoreLayerCollision(3, 31));
  const auto lines = t.LogLines();
  // Looks for a part of each message, so the wording around it is free to change.
  for (const char* expected : {"needs 3 to 8 points, got 2", "enclose no area", "mass must be above 0", "layers are 0 to 31"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(expected) != std::string::npos; }))
        << expected;
}

}  // namespace

namespace {

// A region switched on over kinematic colliders already inside it meets each of them as
// entering, every time it is armed again, and a disarmed region hears nothing.
TEST_F(Physics2D, ArmingATriggerReportsWhatIsAlreadyInside) {
  auto& region = Box("region", {0, 0}, {4, 4});
  region.SetTrigger(true);
  // The region is off before the riders are made, so they are already in place when it is first
  // armed.
  region.gameObject().SetActive(false);
  for (const char* name : {"a", "b"}) {
    // Puts a at x = -1 and b at x = 1, both well within the region's reach from -2 to 2. Nothing
    // moves them afterwards, so an enter can come just from the arming.
    auto& rider = Box(name, {name[0] == 'a' ? -1.f : 1.f, 0}, {0.5f, 0.5f});
    rider.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
  }
  t.Frames(3);
  EXPECT_EQ(Count("region.TriggerEnter:a"), 0);
  for (int armed = 1; armed <= 2; ++armed) {
    region.gameObject().SetActive(true);
    t.Frames(2);
    // The count equals the number of armings: one enter for each, with none missing the second
    // time and none doubled.
    EXPECT_EQ(Count("region.TriggerEnter:a"), armed);
    EXPECT_EQ(Count("region.TriggerEnter:b"), armed);
    region.gameObject().SetActive(false);
    t.Frames(2);
  }
  EXPECT_EQ(Count("region.TriggerExit:a"), 0) << "a disarmed region hears nothing";
}

}  // namespace

namespace {

// A trigger switched on (the collider, or its object) over colliders already inside it meets each
// as entering, whatever moves them: one carried by its transform, one at rest and asleep on the
// ground, one drifting. Box2D alone would leave the sleeping one out.
TEST_F(Physics2D, EnablingATriggerReportsEveryColliderAlreadyInside) {
  struct Case {
    const char* what;
    bool byObject;        // the object is switched on, rather than the collider
    bool kinematicRegion; // the trigger rides on a kinematic body
  };
  const Case cases[] = {
      {"collider enabled", false, false},
      {"object activated", true, false},
      {"kinematic region's collider enabled", false, true},
      {"kinematic region's object activated", true, true},
  };
  for (const Case& c : cases) {
    TestRun run;
    run->clock().fixedDeltaTime = kStep;
    run->physics2d().SetGravity({0, -10});
    ContactLog::lines.clear();
    // Does the work of the fixture's Box on this case's own run, as the fixture's helpers build in
    // the other one.
    auto make = [&](const char* name, Vector2 at, Vector2 size) -> BoxCollider2D& {
      auto& o = run->CreateObject(name);
      o.transform().SetLocalPosition({at.x, at.y, 0});
      o.AddComponent<ContactLog>();
      auto& box = o.AddComponent<BoxCollider2D>();
      box.SetSize(size);
      return box;
    };
    make("ground", {0, -0.5f}, {20, 1});
    make("carried", {-1, 0.5f}, {0.5f, 0.5f}).gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
    make("resting", {0, 0.25f}, {0.5f, 0.5f}).gameObject().AddComponent<Rigidbody2D>();
    auto& drifting = make("drifting", {1, 1}, {0.5f, 0.5f}).gameObject().AddComponent<Rigidbody2D>();
    drifting.SetGravityScale(0);
    // At 0.1 units a second it climbs about 0.2 in the whole test, so it is awake and moving but
    // stays inside the region.
    drifting.SetVelocity({0, 0.1f});
    // Spans y from 0.05 to 2.05: low enough to overlap the resting box, whose top is at 0.5, and
    // just clear of the ground's top at 0.
    auto& region = make("region", {0, 1.05f}, {4, 2});
    region.SetTrigger(true);
    if (c.kinematicRegion) region.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
    // Switches the region on or off by the route the case names; the loop below uses it for both
    // directions.
    auto arm = [&](bool on) { c.byObject ? region.gameObject().SetActive(on) : region.SetEnabled(on); };
    arm(false);
    run.Frames(120);  // long enough for the resting box to fall asleep
    for (int armed = 1; armed <= 2; ++armed) {
      arm(true);
      run.Frames(2);
      for (const char* inside : {"carried", "resting", "drifting"}) {
        EXPECT_EQ(Count(std::string("region.TriggerEnter:") + inside), armed) << c.what << ": " << inside;
        EXPECT_EQ(Count(std::string(inside) + ".TriggerEnter:region"), armed) << c.what << ": " << inside;
      }
      EXPECT_EQ(Count("region.TriggerEnter:ground"), 0) << c.what << ": the ground only touches it from below";
      arm(false);
      run.Frames(2);
    }
  }
}

}  // namespace

namespace {

using engine::PhysicsSpace2D;
using engine::Vector3;

// A small level in the plane of `root`: a ground, a ball dropped on it, a platform raised by its
// transform with a box riding on it, and a ship moved by its transform through a gate.
struct SpaceLevel {
  // These point into the run the level was built in and own nothing, so they are good only while
  // that run and its objects live.
  GameObject* root;
  Rigidbody2D* ball;
  engine::Transform* platform;
  engine::Transform* rider;
  engine::Transform* ship;
  BoxCollider2D* ground;
};

SpaceLevel BuildLevel(engine::Run& run, bool marked) {
  auto& root = run.CreateObject("root");
  // The marker is the one difference between the two kinds of level; everything below it is built
  // alike.
  if (marked) root.AddComponent<PhysicsSpace2D>();
  auto place = [&](const char* name, Vector2 at) -> GameObject& {
    auto& o = run.CreateObject(name);
    // Parented first, so the place is given in the root's own frame wherever the root is later
    // put.
    o.transform().SetParent(&root.transform());
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<ContactLog>();
    return o;
  };
  auto box = [&](const char* name, Vector2 at, Vector2 size) -> BoxCollider2D& {
    auto& b = place(name, at).AddComponent<BoxCollider2D>();
    b.SetSize(size);
    return b;
  };
  SpaceLevel level{};
  level.root = &root;
  level.ground = &box("ground", {0, -0.5f}, {20, 1});
  auto& ball = place("ball", {-6, 3});
  ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
  level.ball = &ball.AddComponent<Rigidbody2D>();
  // Its centre starts at 0.5 and rises one unit a second, so after 120 frames it is at 2.5, with
  // the rider's centre one unit above at 3.5.
  auto& platform = box("platform", {6, 0.5f}, {4, 1});
  platform.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
  platform.gameObject().AddComponent<Mover>().speed = {0, 1};
  level.platform = &platform.transform();
  auto& rider = box("rider", {6, 1.5f}, {1, 1});
  rider.gameObject().AddComponent<Rigidbody2D>();
  level.rider = &rider.transform();
  // At y = 10 the gate and the ship are clear of the ball and the platform. The ship goes from x =
  // -3 to 9 in 120 frames and passes the gate once.
  box("gate", {0, 10}, {1, 1}).SetTrigger(true);
  auto& ship = box("ship", {-3, 10}, {0.5f, 0.5f});
  ship.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
  ship.gameObject().AddComponent<Mover>().speed = {6, 0};
  level.ship = &ship.transform();
  return level;
}

// The same level plays the same in the plane of a marked root however the root is placed,
// turned (about any axis) and scaled, before the run and while it runs: in its local frame
// the ball lands, the platform carries its rider, the ship meets the gate once, and rays and
// fingers find the shapes where the root has taken them.
TEST_F(Physics2D, ASpaceKeepsItsLevelInItsOwnPlaneHoweverItsRootIsPlaced) {
  struct Case {
    const char* what;
    bool marked;
    Vector3 position, euler, scale;
    Vector3 moveBy, turnBy;  // halfway through the run
  };
  const Case cases[] = {
      {"the world's plane", false, {}, {}, {1, 1, 1}, {}, {}},
      {"a space left in place", true, {}, {}, {1, 1, 1}, {}, {}},
      {"laid flat on a table, small", true, {3, -2, 5}, {90, 0, 0}, {0.2f, 0.2f, 0.2f}, {0.5f, 0, 0.5f}, {0, 40, 0}},
      {"turned about all three axes", true, {1, 2, 3}, {30, 45, 60}, {0.5f, 0.5f, 0.5f}, {-1, 1, 0}, {10, -20, 30}},
      {"turned about its own Z, upside down", true, {0, 0, 0}, {0, 0, 180}, {2, 2, 2}, {}, {0, 0, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRun run;
    run->clock().fixedDeltaTime = kStep;
    run->physics2d().SetGravity({0, -10});
    ContactLog::lines.clear();
    Mover::steps.clear();
    const SpaceLevel level = BuildLevel(run.run(), c.marked);
    engine::Transform& root = level.root->transform();
    root.SetLocalPosition(c.position);
    root.SetLocalEulerAngles(c.euler);
    root.SetLocalScale(c.scale);
    run.Frames(60);
    // By now the ball has landed, after about 42 frames, the ship has left the gate and the
    // platform is halfway up. A root that moves or turns here must not disturb any of them or
    // start a contact afresh.
    root.SetLocalPosition(c.position + c.moveBy);
    root.SetLocalEulerAngles(c.euler + c.turnBy);
    run.Frames(60);
    // Brings a world position back into the root's frame, so one set of expected numbers serves
    // every case.
    auto local = [&](const engine::Transform& t) { return root.InverseTransformPoint(t.position()); };

    EXPECT_NEAR(local(level.ball->transform()).y, 0.5f, 0.05f) << "the ball rests on the ground";
    EXPECT_NEAR(local(level.ball->transform()).x, -6, 0.01f);
    EXPECT_NEAR(level.ball->position().y, 0.5f, 0.05f) << "the body reads in the plane";
    EXPECT_EQ(Count("ball.CollisionEnter:ground"), 1);
    EXPECT_EQ(Count("ball.CollisionExit:ground"), 0) << "turning the root does not lift it";
    EXPECT_NEAR(local(*level.platform).y, 2.5f, 0.05f);
    EXPECT_NEAR(local(*level.rider).y, 3.5f, 0.05f) << "carried on the platform";
    EXPECT_NEAR(local(*level.rider).x, 6, 0.05f);
    EXPECT_EQ(Count("ship.TriggerEnter:gate"), 1);
    EXPECT_EQ(Count("ship.TriggerExit:gate"), 1);
    EXPECT_EQ(Count("gate.TriggerEnter:ship"), 1);
    EXPECT_NEAR(local(*level.ship).y, 10, 1e-4) << "the gate does not push the ship";

    // An unmarked level lives in the run's own plane, a marked one in the scene its root holds.
    // The queries after this are in the coordinates of that plane.
    engine::PhysicsScene2D plane = c.marked ? level.root->GetComponent<PhysicsSpace2D>()->physicsScene()
                                            : engine::PhysicsScene2D(run->physics2d());
    // Starts 5 above the ground's top at y = 0, at an x where neither the ball nor the platform is
    // in the way. The distance is 5 in every case, since the plane does not feel the root's scale.
    const auto hit = plane.Raycast({-3, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, level.ground);
    EXPECT_NEAR(hit->distance, 5, 1e-4);
    EXPECT_NEAR(hit->point.x, -3, 1e-4);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4);
    EXPECT_EQ(plane.OverlapPoint({-6, 0.5f}), level.ball->gameObject().GetComponent<Collider2D>());
    if (c.marked) {
      EXPECT_FALSE(run->physics2d().Raycast({-3, 5}, {0, -1}, 10)) << "the world's plane holds none of them";
    }

    // A finger from in front of the plane, as a camera's ray comes.
    const Vector3 aim = root.TransformPoint({-3, -0.75f, 0});
    // Eight units in front of the plane and a little to the side, so the ray comes in at a slant
    // and has to be met with the plane itself at the aim.
    const Vector3 from = root.TransformPoint({-2, -0.5f, -8});
    const Vector3 direction = (aim - from) * (1 / (aim - from).magnitude());
    const auto picked = engine::PickCollider2D({from, direction});
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->object, &level.ground->gameObject());
    // This distance is in world units: about 8.07 in the root's frame, so about 1.61 under a scale
    // of 0.2.
    EXPECT_NEAR(picked->distance, (aim - from).magnitude(), 1e-3);

    const engine::Bounds bounds = level.ground->bounds();
    const Vector3 centre = root.TransformPoint({0, -0.5f, 0});
    EXPECT_NEAR((bounds.center - centre).magnitude(), 0, 1e-3) << "the bounds go where the root takes the shape";
  }
}

}  // namespace

namespace {

// With nothing dynamic in the world, kinematic bodies moved by their transforms are not stepped
// by Box2D: queries, a body's own position, a moving static trigger and a dynamic body that
// arrives later must still find them where their transforms have put them.
TEST_F(Physics2D, KinematicBodiesLeftOutOfTheStepAreStillWhereTheirTransformsSay) {
  auto& platform = Box("platform", {0, 0}, {4, 1});
  auto& body = platform.gameObject().AddComponent<Rigidbody2D>();
  body.SetBodyType(BodyType2D::Kinematic);
  platform.gameObject().AddComponent<Mover>().speed = {1, 0};
  // Starts at y = 5, above the platform, and needs more than 60 frames to reach the post at x = 0,
  // so the first checks run before any contact.
  auto& sweeper = Box("sweeper", {-10, 5}, {1, 1});
  sweeper.SetTrigger(true);
  sweeper.gameObject().AddComponent<Mover>().speed = {6, 0};  // a static trigger moved by its transform
  auto& post = Box("post", {0, 5}, {0.5f, 0.5f});
  post.gameObject().AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
  t.Frames(60);
  const float x = platform.transform().position().x;
  EXPECT_NEAR(x, 1, 0.02f);
  EXPECT_NEAR(body.position().x, x, 1e-4) << "the body reads where its transform is";
  // The platform is now about x = 1 and reaches 2 to either side. A shape left behind at 0 would
  // miss the point at 2.9 and hold the one at -1.1, so the pair catches it.
  EXPECT_EQ(t->physics2d().OverlapPoint({x + 1.9f, 0}), &platform);
  EXPECT_EQ(t->physics2d().OverlapPoint({x - 2.1f, 0}), nullptr);
  t.Frames(120);
  EXPECT_EQ(Count("post.TriggerEnter:sweeper"), 1);
  EXPECT_EQ(Count("post.TriggerExit:sweeper"), 1);
  EXPECT_EQ(Count("sweeper.TriggerEnter:post"), 1);

  // A dynamic box dropped on the platform lands on it where it has got to, and rides with it.
  auto& crate = Box("crate", {platform.transform().position().x, 3}, {1, 1});
  // Friction lets the platform take the crate along, and a bounciness of 0 keeps it from hopping,
  // so one enter is expected.
  crate.SetMaterial({1, 0});
  auto& fallen = crate.gameObject().AddComponent<Rigidbody2D>();
  // The fall from 3 to 1 takes about 0.63 s, so the crate has landed and settled before its place
  // is noted.
  t.Frames(60);
  EXPECT_EQ(Count("crate.CollisionEnter:platform"), 1);
  EXPECT_NEAR(fallen.position().y, 1, 0.05f);
  const float landedAt = fallen.position().x;
  t.Frames(30);
  // Thirty frames at one unit a second make 0.5.
  EXPECT_NEAR(fallen.position().x - landedAt, 0.5f, 0.05f) << "carried at the platform's speed";
}

}  // namespace
