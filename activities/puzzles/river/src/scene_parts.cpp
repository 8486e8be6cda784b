/*
 * Assembles the recurring objects of a river level by adding components to objects it is given or
 * has just created. Buttons and taps reach their handlers through a method name on a Behaviour, so
 * those strings must stay in step with the target class. Panels and bank covers start inactive and
 * wait for other code to show them.
 */
#include "scene_parts.hpp"

#include <utility>

#include "engine/media/audio.hpp"
#include "engine/physics2d/physics2d_body.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/ui.hpp"
#include "river/camers_handler.hpp"
#include "river/navigation.hpp"
#include "river/river_audio.hpp"

namespace River::parts {

using engine::GameObject;

// Hands back the same object, so hiding can wrap creation in one expression, as in
// Hidden(site.Make(...)).
GameObject& Hidden(GameObject& object) {
  object.SetActive(false);
  return object;
}

engine::BoxCollider2D& Box(GameObject& object, engine::Vector2 size, bool trigger) {
  auto& box = object.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetTrigger(trigger);
  return box;
}

void Kinematic(GameObject& object) {
  object.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
}

engine::Button& Bind(GameObject& parent, std::string name, engine::Behaviour& target, const char* method) {
  auto& button = ButtonOn(parent, std::move(name));
  button.Bind(&target, method);
  return button;
}

// The handler comes back as a plain Behaviour, which is enough for Bind: callers name its methods
// and need not know its class.
engine::Behaviour& Camera(engine::Scene& scene, float size) {
  return engine::parts::OrthographicCamera(scene, size).gameObject().AddComponent<CamersHandler>();
}

void Audio(engine::Scene& scene, GameObject& canvas) {
  auto& object = scene.CreateObject("RiverAudio");
  auto& audio = object.AddComponent<RiverAudio>();
  auto& music = Child(object, "audSource1").AddComponent<engine::AudioSource>();
  music.clip = engine::MakeClip("riverMusic", 60);
  music.loop = true;
  audio.audSource1 = &music;
  // Unlike the music source, this one gets no clip here.
  audio.audSource2 = &Child(object, "audSource2").AddComponent<engine::AudioSource>();
  audio.soundOn = "soundOn";
  audio.soundOff = "soundOff";
  auto& button = Child(canvas, "soundButton");
  auto& picture = button.AddComponent<engine::Image>();
  // The picture starts on the same sprite name that the audio script holds in soundOn, so the two
  // must change together.
  picture.sprite = "soundOn";
  button.AddComponent<engine::Button>().Bind(&audio, "buttonPushed");
  audio.soundButton = &picture;
}

namespace {
// The shared base of both Panel overloads, which differ in where the two buttons lead.
GameObject& EmptyPanel(GameObject& canvas, const char* name) {
  auto& panel = Hidden(Child(canvas, name));
  panel.AddComponent<engine::Image>();
  return panel;
}
}  // namespace

GameObject& Panel(GameObject& canvas, const char* name, engine::Behaviour& level) {
  auto& panel = EmptyPanel(canvas, name);
  Bind(panel, "HomeButton", level, "Home");
  Bind(panel, "RetryButton", level, "Retry");
  return panel;
}

GameObject& Panel(GameObject& canvas, const char* name) {
  auto& panel = EmptyPanel(canvas, name);
  ButtonOn(panel, "HomeButton").AddListener(GoHome);
  ButtonOn(panel, "RetryButton").AddListener(RetryLevel);
  return panel;
}

GameObject& BankCover(const Site& site, const char* name, engine::Vector2 centre, engine::Vector2 size) {
  // In front of the characters, so that it takes their taps.
  auto& cover = Hidden(site.Make(name, {centre.x, centre.y, -1}));
  // A solid box, not a trigger as in BankSide: the cover lies at z -1, the bank region at z 1.
  Box(cover, size, false);
  return cover;
}

void Tappable(GameObject& character, engine::Behaviour& level, const std::string& handler) {
  character.AddComponent<engine::EventTrigger>().On(engine::EventTriggerType::PointerClick).Bind(&level, handler);
}

}  // namespace River::parts
