/*
 * Builds the whole object tree of an item's scene in code: model, viewer, sounds, panels and
 * controls, plus a camera and a placer for AR. The public builders pick the viewer and placer
 * types, and the photo control is added once the controls group exists. Objects are created first
 * and then wired together through the fields of the viewer and placer, so the order of calls
 * inside a builder matters. Buttons and animation events refer to their handlers by method name as
 * text, so renaming a handler means changing the string here too.
 */
#include "activities/placement/item_scene.hpp"

#include <string>
#include <vector>

#include "activities/placement/brakko_object_handler.hpp"
#include "activities/placement/effect_scripts.hpp"
#include "activities/placement/simple_object_handler.hpp"
#include "activities/placement/sound_handlers.hpp"
#include "activities/placement/tap_to_drop.hpp"
#include "activities/placement/universe_object_handler.hpp"
#include "activities/placement/viewer_companions.hpp"
#include "activities/photos/activity_take_screenshot.hpp"
#include "activities/photos/photo_scene_parts.hpp"
#include "activities/photos/take_screenshot.hpp"
#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/render/color_utility.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "platform/ar_planes.hpp"

namespace placement {

namespace {

using engine::GameObject;
using engine::Ref;

std::string Text(std::string_view text) { return std::string(text); }
std::string Indexed(std::string_view field, int index) { return Text(field) + std::to_string(index); }

GameObject& Child(GameObject& parent, std::string name, bool active = true) {
  auto& object = parent.scene().CreateObject(std::move(name), parent);
  // The flag is applied before the caller adds components, so the components of a hidden child are
  // added to an object that is already inactive.
  object.SetActive(active);
  return object;
}

engine::Button& AddButton(GameObject& object) {
  // The image is part of every button made here because the control builders fetch it with
  // GetComponent to fill viewer fields such as rotation and sound.
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

engine::Button& ButtonAt(GameObject& parent, std::string name) { return AddButton(Child(parent, std::move(name))); }

engine::Text& Label(GameObject& parent, std::string name) { return Child(parent, std::move(name)).AddComponent<engine::Text>(); }

engine::ClipRef Clip(const ItemContent& item, std::string_view what, double seconds) {
  // An item named "wolf" with "idle" gives a clip called "wolf_idle".
  return engine::MakeClip(Text(item.name) + "_" + Text(what), seconds);
}

std::vector<Ref<engine::AudioSource>> AddSources(GameObject& root, int count) {
  std::vector<Ref<engine::AudioSource>> sources;
  // Position in the list matters, since viewers and placers pick a source by index constants such
  // as kModelSounds. The count must be larger than the highest index used.
  for (int i = 0; i < count; ++i) sources.emplace_back(Child(root, Indexed("audioSource", i)).AddComponent<engine::AudioSource>());
  return sources;
}

// The AR camera, the raycast service and the marker; the placer's own fields are filled by the caller.
template <class PlacerClass>
PlacerClass& AddPlacer(GameObject& root) {
  auto& camera = Child(root, "ARCamera");
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<platform::ARCamera>();
  auto& placer = Child(root, Text(PlacerClass::kVariant.className)).template AddComponent<PlacerClass>();
  placer.rayCastMgr = &Child(root, "rayCastMgr").AddComponent<platform::ARRaycastManager>();
  // The marker starts inactive, unlike the camera and the raycast service.
  placer.placementIndicator = &Child(root, "placementIndicator", false);
  return placer;
}

// The model: dropObject (placed) / resetObject0 (reset as a whole) / objects0 (animated).
struct Model {
  // The members refer to objects that belong to the scene, so a Model is only valid while those
  // objects exist.
  GameObject& drop;
  GameObject& outer;
  GameObject& animated;
  engine::Animator& animator;
};

// Each level is a child of the one before, so moving the placed object carries everything below
// it, while the animator sits on the innermost level alone.
Model AddModel(GameObject& root) {
  auto& drop = Child(root, "dropObject");
  auto& outer = Child(drop, "resetObject0");
  auto& animated = Child(outer, "objects0");
  auto& animator = animated.AddComponent<engine::Animator>();
  return {drop, outer, animated, animator};
}

void AddModelStates(engine::Animator& animator, std::vector<engine::AnimationEvent> idleEvents) {
  for (const auto& state : kModelStates) {
    engine::AnimatorState built{.name = Text(state.name), .length = state.seconds, .loop = state.loop};
    // Only Idle receives the caller's events; the other states are built without any.
    if (state.name == "Idle") built.events = idleEvents;
    animator.AddState(std::move(built));
  }
  // Transitions are added in a second pass, when every state including Idle is already registered.
  // A looping state gets none and so stays until something else changes it.
  for (std::size_t i = 0; i < std::size(kModelStates); ++i)
    if (!kModelStates[i].loop) animator.AddTransition({.from = Text(kModelStates[i].name), .to = "Idle", .exitTime = 1.0});
}

// A panel with a title and a body, hidden until opened.
GameObject& AddPanel(GameObject& root, std::string name, std::string title, std::string body) {
  auto& panel = Child(root, std::move(name), false);
  // The title and body arguments are object names for LabelIn to look up, not the text shown to
  // the user.
  Label(panel, std::move(title));
  Label(panel, std::move(body));
  return panel;
}

// The sprites of the controls every viewer has are named as their fields.
template <class Viewer>
void NameFaces(Viewer& viewer) {
  viewer.rotationOff = "rotationOff";
  viewer.rotationOn = "rotationOn";
  viewer.soundOff = "soundOff";
  viewer.soundOn = "soundOn";
  // The test is made at compile time, so viewer types without language sprites can use this
  // function too. A type that has english_sprite must also have hindi_sprite.
  if constexpr (requires { viewer.english_sprite; }) {
    viewer.english_sprite = "english_sprite";
    viewer.hindi_sprite = "hindi_sprite";
  }
}

Ref<engine::Text> LabelIn(GameObject& panel, std::string_view name) {
  // The label must already be a child of the panel, because the result of Find is dereferenced
  // directly.
  return panel.transform().Find(name)->gameObject().GetComponent<engine::Text>();
}

// A control in the viewer's controls group, bound to one of its operations; every viewer hides
// them all (allButtons) when the ground tracking is reset.
template <class Viewer>
GameObject& Control(GameObject& scan, Viewer& viewer, std::string name, std::string method, bool shown = true,
                    std::vector<std::string> args = {}) {
  auto& object = Child(scan, std::move(name), shown);
  // The method is bound by name and its arguments travel as text, so a number has to be converted
  // with to_string first.
  AddButton(object).Bind(Ref<engine::Behaviour>(viewer), std::move(method), std::move(args));
  // Controls that start hidden are listed as well, so the list covers every control made through
  // this function.
  viewer.allButtons.emplace_back(object);
  return object;
}

// The info panel with its title, body and close button.
template <class Viewer>
GameObject& AddInfoPanel(GameObject& root, Viewer& viewer) {
  auto& info = AddPanel(root, "infoPanel", "infoTitle", "infoBody");
  viewer.infoPanel = &info;
  viewer.infoTitle = LabelIn(info, "infoTitle");
  viewer.infoBody = LabelIn(info, "infoBody");
  // Made with ButtonAt instead of Control, so it stays out of allButtons. As a child of the panel
  // it appears and disappears with it.
  ButtonAt(info, "CloseButton").Bind(Ref<engine::Behaviour>(viewer), "CloseInfo");
  return info;
}

// ---- SimpleObjectHandler scenes ---------------------------------------------------------------

void AddKindCompanions(const ItemContent& item, Model& model, SimpleObjectHandler& viewer, GameObject& scan,
                       std::vector<engine::AnimationEvent>& idleEvents) {
  // The comparison is exact and covers two spellings, so a name such as "ELEPHANT" gets no
  // listener.
  if (item.name == "elephant" || item.name == "Elephant") {
    // Companions go on the same object as the animator, whose events call them by method name.
    model.animated.AddComponent<ElephantListener>();
    model.animated.AddComponent<Elephant>();
    idleEvents.push_back({.time = 0, .method = "HitIdle"});
  } else if (item.name == "wolf" || item.name == "Wolf") {
    model.animated.AddComponent<WolfListener>();
    idleEvents.push_back({.time = 0, .method = "HitIdle"});
  } else if (item.name == "snake" || item.name == "Snake") {
    // The snake's listener gets no idle event, unlike the elephant's and the wolf's.
    model.animated.AddComponent<PythonHabListener>();
  }
  // This reads the viewer's source list, so AddSimpleViewer must have filled it before this
  // function runs.
  auto source = viewer.audioSource[SimpleObjectHandler::kEventSounds];
  // Adds count objects under the controls group and records them in the handler. A count of 5
  // gives buttonContainer0 to buttonContainer4.
  auto fillButtons = [&](placement::ButtonEvents& handler, int count) {
    for (int i = 0; i < count; ++i) handler.buttonContainer.emplace_back(Child(scan, Indexed("buttonContainer", i)));
  };
  if (item.kind == ItemKind::Vehicle) {
    auto& sounds = model.animated.AddComponent<AudioAnimHandler>();
    sounds.source = source;
    sounds.entrySound = Clip(item, "entry_sound", kEntryClipSeconds);
    sounds.idleSound = Clip(item, "idle_sound", kIdleClipSeconds);
    sounds.englishStatic = Clip(item, "static_en", kInfoClipSeconds);
    sounds.hindiStatic = Clip(item, "static_hi", kInfoClipSeconds);
    fillButtons(sounds, 5);
    // The event only takes effect because the caller passes this list to AddModelStates
    // afterwards.
    idleEvents.push_back({.time = 0, .method = "IdleAudio"});
  } else if (item.kind == ItemKind::Doctor) {
    auto& sounds = model.animated.AddComponent<DoctorAnimHandler>();
    sounds.source = source;
    sounds.entrySound = Clip(item, "entry_en", kEntryClipSeconds);
    sounds.entryHindiSound = Clip(item, "entry_hi", kEntryClipSeconds);
    sounds.sirenSound = Clip(item, "siren", kIdleClipSeconds);
    sounds.englishStatic = Clip(item, "static_en", kInfoClipSeconds);
    sounds.hindiStatic = Clip(item, "static_hi", kInfoClipSeconds);
    fillButtons(sounds, 4);
  }
}

SimpleObjectHandler& AddSimpleViewer(GameObject& root, const ItemContent& item, Model& model) {
  auto& viewer = Child(root, "SimpleObjectHandler").AddComponent<SimpleObjectHandler>();
  // The lists of names, texts, objects and animators hold one entry each, the item itself, which
  // is why NonARStarter asks for index 0.
  viewer.objectNames = {Text(item.title)};
  viewer.infoText = {InfoText(item)};
  viewer.dykText = FactsText(item);
  viewer.objects = {Ref<GameObject>(model.animated)};
  viewer.resetObject = {Ref<GameObject>(model.outer)};
  viewer.objectAnim = {Ref<engine::Animator>(model.animator)};
  viewer.audioSource = AddSources(root, 3);
  // The names come from the same table as the animator states, in the same order, so the two
  // cannot drift apart.
  for (const auto& state : kModelStates) viewer.animClipName.push_back(Text(state.name));
  viewer.audioClips = {Clip(item, "entry", kEntryClipSeconds), Clip(item, "idle", kIdleClipSeconds),
                       Clip(item, "walk", kEntryClipSeconds), Clip(item, "eat", kEntryClipSeconds)};
  // Appended last, so the habitat sound takes index 4 and the four clips before it keep their
  // positions whether or not there is a habitat.
  if (item.habitat) viewer.audioClips.push_back(Clip(item, "habitat_idle", kIdleClipSeconds));
  // The order is English info, English facts, Hindi info, Hindi facts, so the Hindi pair starts at
  // index 2.
  viewer.infoClips = {Clip(item, "info_en", kInfoClipSeconds), Clip(item, "facts_en", kFactsClipSeconds),
                      Clip(item, "info_hi", kInfoClipSeconds), Clip(item, "facts_hi", kFactsClipSeconds)};
  NameFaces(viewer);
  return viewer;
}

void AddSimpleControls(GameObject& root, const ItemContent& item, SimpleObjectHandler& viewer, GameObject& scan) {
  AddInfoPanel(root, viewer);
  auto& facts = AddPanel(root, "dykPanel", "dykTitle", "dykBody");
  viewer.dykPanel = &facts;
  viewer.dykTitle = LabelIn(facts, "dykTitle");
  viewer.dykBody = LabelIn(facts, "dykBody");
  ButtonAt(facts, "CloseButton").Bind(Ref<engine::Behaviour>(viewer), "CloseDYK");
  viewer.infoButton = &Control(scan, viewer, "infoButton", "ShowInfoKV");
  viewer.dykButton = &Control(scan, viewer, "dykButton", "ShowDYNLang");
  // The viewer keeps the image and not the object here, while infoButton, dykButton and
  // languageButton keep the object.
  viewer.rotation = Control(scan, viewer, "rotation", "RotateObject").GetComponent<engine::Image>();
  viewer.sound = Control(scan, viewer, "sound", "SoundButton").GetComponent<engine::Image>();
  viewer.languageButton = &Control(scan, viewer, "languageButton", "ChangeLanguage");
  // The argument skips the first two positions: buttons0 sends "2", which is where the walk clip
  // stands in audioClips after entry and idle.
  for (int i = 0; i < kActionStates; ++i)
    viewer.buttons.emplace_back(Control(scan, viewer, Indexed("buttons", i), "PlayAnimation", true, {std::to_string(2 + i)}));
  if (item.habitat) {
    Control(scan, viewer, "habitatButton", "ShowHabitat");
    viewer.habitat = &Child(root, "habitat", false);
    // The animal is the animated model itself, so objects must have been filled before this point.
    viewer.animal = viewer.objects.front();
  }
}

// The viewer and its scene for an item of the SimpleObjectHandler kinds.
template <class PlacerClass>
void BuildSimpleScene(GameObject& root, const ItemContent& item, bool ar) {
  // A null placer also marks the non-AR case further down. The AR camera is created together with
  // the placer, so a non-AR scene gets neither from here.
  PlacerClass* placer = ar ? &AddPlacer<PlacerClass>(root) : nullptr;
  Model model = AddModel(root);
  auto& noScan = Child(root, "noScan");
  auto& scan = Child(root, "scan");
  auto& viewer = AddSimpleViewer(root, item, model);
  std::vector<engine::AnimationEvent> idleEvents;
  // The companions add to idleEvents, so they must come before AddModelStates, which copies the
  // list into the Idle state. In the opposite order Idle would have no events.
  AddKindCompanions(item, model, viewer, scan, idleEvents);
  AddModelStates(model.animator, idleEvents);
  AddSimpleControls(root, item, viewer, scan);
  if (!placer) {
    // There is no surface to look for without AR, so the noScan group is hidden and NonARStarter
    // prepares the viewer instead of a placer.
    noScan.SetActive(false);
    Child(root, "NonARStarter").AddComponent<NonARStarter>();
    return;
  }
  placer->dropObject = &model.drop;
  placer->noScan = &noScan;
  placer->scan = &scan;
  placer->animAudio = viewer.audioSource[SimpleObjectHandler::kModelSounds];
  // Taken after AddSimpleControls has filled the viewer's list; any earlier, the placer would
  // receive an empty one.
  placer->buttons = viewer.buttons;
  // This button calls the placer and not the viewer. It is made without Control, so it is not in
  // allButtons and is not hidden along with them.
  AddButton(Child(scan, "ResetButton")).Bind(Ref<engine::Behaviour>(*placer), "ResetObject");
}

// ---- the planet and dinosaur scenes: the mascot first, then the main model -------------------------

// The mascot introduces itself, then offers the button that swaps it for the main model.
void AddMascot(GameObject& outer, const ItemContent& item, MascotViewerCore& viewer, GameObject& scan) {
  // The mascot is a sibling of the animated model under the reset object, so it is placed and
  // reset together with it.
  auto& mascot = Child(outer, "mofflinModel");
  viewer.mofflinModel = &mascot;
  auto& animator = mascot.AddComponent<engine::Animator>();
  // The state lasts one second longer than the clip so that the event at kEntryClipSeconds falls
  // inside it. With a clip of 4 seconds, the event comes at 4 and the state ends at 5.
  animator.AddState({.name = "Intro",
                     .length = kEntryClipSeconds + 1,
                     .events = {{.time = 0, .method = "PlayIntro"}, {.time = kEntryClipSeconds, .method = "EnableStartButton"}}});
  auto& source = mascot.AddComponent<engine::AudioSource>();
  auto& voice = mascot.AddComponent<MofflinAudioHandler>();
  voice.src = &source;
  voice.introAudio = Clip(item, "mofflin_intro_en", kEntryClipSeconds);
  voice.introHindiAudio = Clip(item, "mofflin_intro_hi", kEntryClipSeconds);
  // The intro event reaches both handlers: the greeting on its own source, the voice on the mascot's.
  auto& handler = mascot.AddComponent<MofflinHandler>();
  handler.mofflinSrc = &Child(mascot, "mofflinSrc").AddComponent<engine::AudioSource>();
  handler.mofflinIntro = Clip(item, "mofflin_greeting", kIdleClipSeconds);
  // The start button lives in the controls group but begins inactive; the handler holds a
  // reference to it for its EnableStartButton event.
  auto& start = Child(scan, "enableStartButton", false);
  handler.enableStartButton = &start;
  auto& button = AddButton(start);
  const Ref<engine::Behaviour> target(viewer);
  // One press runs the bound methods on the same viewer, so a single tap brings in both the model
  // and its buttons.
  button.Bind(target, "EnableMainModel");
  button.Bind(target, "EnableButtons");
  // The viewer is known here only by its shared base type, so the class is asked at run time
  // whether it has this method. Binding is skipped for a viewer that lacks it.
  if (viewer.Class().FindMethod("EnableAnimButton")) button.Bind(target, "EnableAnimButton");
}

// The main model's sound: a planet's loop starts when the planet shows; a dinosaur's sounds come
// from its animation events.
void AddMainModelSound(Model& model, const ItemContent& item, MascotViewerCore& viewer) {
  if (item.kind == ItemKind::Planet) {
    auto& loop = model.animated.AddComponent<UniverseSoundHandler>();
    // The handler plays through the viewer's animationSrc, so the scene builder has to set that
    // field before calling this function.
    loop.bgSrc = viewer.animationSrc;
    loop.bgClip = Clip(item, "animation", kEntryClipSeconds);
    viewer.animationSrc->loop = true;
    // A planet uses the standard states without events, because its sound does not depend on the
    // animation.
    AddModelStates(model.animator, {});
    return;
  }
  auto& sounds = model.animated.AddComponent<JurassicSoundHandler>();
  sounds.animSrc = viewer.animationSrc;
  sounds.entryClip = Clip(item, "entry_sound", kEntryClipSeconds);
  sounds.staticClip = Clip(item, "static_sound", kIdleClipSeconds);
  sounds.roarClip = Clip(item, "roar", kIdleClipSeconds);
  sounds.eatClip = Clip(item, "eat_sound", kIdleClipSeconds);
  // Each dinosaur state has one event at time 0, so the matching sound starts together with the
  // movement. The method names must match those of JurassicSoundHandler.
  model.animator.AddState({.name = "Entry", .length = kEntryClipSeconds, .events = {{.time = 0, .method = "PlayEntryClip"}}});
  model.animator.AddState({.name = "Idle", .length = kIdleClipSeconds, .loop = true, .events = {{.time = 0, .method = "PlayStaticClip"}}});
  model.animator.AddState({.name = "Roar", .length = kIdleClipSeconds, .events = {{.time = 0, .method = "PlayRoarClip"}}});
  model.animator.AddState({.name = "Eat", .length = kIdleClipSeconds, .events = {{.time = 0, .method = "PlayEatClip"}}});
  // The three one-shot states return to Idle, which loops and has no transition of its own.
  for (const char* from : {"Entry", "Roar", "Eat"}) model.animator.AddTransition({.from = from, .to = "Idle", .exitTime = 1.0});
}

void AddMascotControls(GameObject& root, MascotViewerCore& viewer, GameObject& scan, bool dinosaur) {
  AddInfoPanel(root, viewer);
  // The info and facts controls start inactive, as the mascot has the scene first; rotation and
  // sound are available from the start.
  viewer.infoButton = &Control(scan, viewer, "infoButton", "ShowInfo", false);
  viewer.dykButton = &Control(scan, viewer, "dykButton", "HandleDYN", false);
  // This is the image on the dykButton object itself, so dykButton must be assigned first.
  viewer.dyk_Btn = viewer.dykButton->GetComponent<engine::Image>();
  viewer.rotation = Control(scan, viewer, "rotation", "RotateObject").GetComponent<engine::Image>();
  // The viewer types name their sound method differently, so the flag has to agree with the type
  // of the viewer passed in.
  viewer.sound = Control(scan, viewer, "sound", dinosaur ? "HandleMute" : "SoundButton").GetComponent<engine::Image>();
  if (!dinosaur) return;
  // Only a dinosaur gets these objects. They are made with Child and so do not appear in
  // allButtons.
  for (int i = 0; i < kActionStates; ++i) viewer.animButton.emplace_back(Child(scan, Indexed("animButton", i), false));
}

template <class ViewerClass, class PlacerClass>
void BuildMascotScene(GameObject& root, const ItemContent& item, bool ar) {
  PlacerClass* placer = ar ? &AddPlacer<PlacerClass>(root) : nullptr;
  Model model = AddModel(root);
  auto& noScan = Child(root, "noScan");
  auto& scan = Child(root, "scan");
  auto& viewer = Child(root, Text(ViewerClass::kClassName)).template AddComponent<ViewerClass>();
  // The flag follows the item's kind and not the template arguments, so the caller must pair the
  // dinosaur kind with the dinosaur viewer.
  const bool dinosaur = item.kind == ItemKind::Dinosaur;
  viewer.objectNames = {Text(item.title)};
  viewer.infoText = {InfoText(item)};
  viewer.objects = {Ref<GameObject>(model.animated)};
  viewer.resetObject = {Ref<GameObject>(model.outer)};
  viewer.audioSource = AddSources(root, 6);
  viewer.infoDynSrc = &Child(root, "infoDynSrc").AddComponent<engine::AudioSource>();
  viewer.animationSrc = &Child(root, "animationSrc").AddComponent<engine::AudioSource>();
  viewer.infoClip = Clip(item, "info_en", kInfoClipSeconds);
  viewer.dynClip = Clip(item, "facts_en", kFactsClipSeconds);
  // The first entry reuses infoClip, so that field must be set before the list is built.
  viewer.infoClips = {viewer.infoClip, Clip(item, "info_hi", kInfoClipSeconds)};
  NameFaces(viewer);
  viewer.dyk_button = "dyk_button";
  viewer.dyk_cross = "dyk_cross";
  viewer.mainModel = &model.animated;
  // Switched off before the mascot and the sound handlers are added, so the main model stays out
  // of sight until the start button is pressed.
  model.animated.SetActive(false);
  AddMascot(model.outer, item, viewer, scan);
  // Needs animationSrc, which was set above, and adds the animator states that this kind of scene
  // has not built yet.
  AddMainModelSound(model, item, viewer);
  AddMascotControls(root, viewer, scan, dinosaur);
  // No placer tells these viewers anything: the panel holds the item's texts from the start.
  viewer.infoTitle->text = Text(item.title);
  viewer.infoBody->text = InfoText(item);
  if (!placer) {
    // No NonARStarter is added here: the panel texts are already in place, and that starter looks
    // for a SimpleObjectHandler.
    noScan.SetActive(false);
    return;
  }
  placer->dropObject = &model.drop;
  placer->noScan = &noScan;
  placer->scan = &scan;
  // The placer and the viewer share this source, so a change made through one affects the other.
  placer->animAudio = viewer.animationSrc;
  AddButton(Child(scan, "ResetButton")).Bind(Ref<engine::Behaviour>(*placer), "ResetObject");
}

}  // namespace

namespace {

// Looks only at direct children and takes the first one named "scan". The root is the fallback, so
// the photo control has a parent in either case.
GameObject& ControlsGroup(GameObject& root) {
  for (auto* child : root.transform().children())
    if (child->gameObject().name == "scan") return child->gameObject();
  return root;
}

// The photo control of an AR item scene, by the kind of item: the animals, birds and monuments
// keep a photo and send it on, the vehicles and heroes save and share it, the planets and
// dinosaurs capture the screen. A doctor's scene has none.
void AddItemPhoto(GameObject& root, ItemKind kind, bool ar) {
  if (!ar) return;
  auto& scan = ControlsGroup(root);
  // There is no default case, so a newly added kind gets no photo control until it is given one
  // here.
  switch (kind) {
    case ItemKind::Animal:
    case ItemKind::Bird:
    case ItemKind::Monument: {
      auto& control = ProofOfConcept::AddPhotoControl<ProofOfConcept::TakeScreenshot>(scan, "ScreenshotButton", "Take");
      // The share button is bound to the same component that takes the photo, so that component
      // has to be created first.
      AddButton(Child(scan, "ShareButton")).Bind(Ref<engine::Behaviour>(control), "ShareSS");
      return;
    }
    case ItemKind::Vehicle:
    // Uses the same component as the animals, but the button calls a different method.
    case ItemKind::Hero: ProofOfConcept::AddPhotoControl<ProofOfConcept::TakeScreenshot>(scan, "ScreenshotButton", "TakeKestovar"); return;
    case ItemKind::Planet:
    case ItemKind::Dinosaur: ProofOfConcept::AddCaptureControl(scan); return;
    case ItemKind::Doctor: return;
  }
}

}  // namespace

// Planets and dinosaurs get the mascot scene with their own viewer and placer; every other kind
// goes through the simple scene.
void BuildItemScene(GameObject& root, const ItemContent& item, bool ar) {
  if (item.kind == ItemKind::Planet) BuildMascotScene<UniverseObjectHandler, TapToDropUniverse>(root, item, ar);
  else if (item.kind == ItemKind::Dinosaur) BuildMascotScene<JurassicObjectHandler, TapToDropJurassic>(root, item, ar);
  else BuildSimpleScene<TapToDrop>(root, item, ar);
  // Must follow the scene builder, because it searches for the controls group created there.
  AddItemPhoto(root, item.kind, ar);
}

// A stage is always built for AR and as an animal. Its name also becomes the item's name, so a
// stage called "Elephant" receives the elephant companions.
void BuildAnimalStage(GameObject& root, std::string_view stage) {
  BuildSimpleScene<TapToDropJS>(root, StageContent(stage, ItemKind::Animal), true);
  AddItemPhoto(root, ItemKind::Animal, true);
}

// ---- the hero-monument stages -------------------------------------------------------------------

namespace {

void AddHeroModel(Model& model, const ItemContent& stage) {
  model.animated.AddComponent<BrakkoAnimationHandler>();
  // Two voice events share one intro state, so both times must lie within kHeroIntroSeconds for
  // the lines to be heard.
  model.animator.AddState({.name = Text(kHeroIntroState),
                           .length = kHeroIntroSeconds,
                           .events = {{.time = kPlayIntroAt, .method = "PlayIntro"},
                                      {.time = kPlayWelcomeAt, .method = "PlayWelcome"}}});
  model.animator.AddState({.name = "Entry", .length = kEntryClipSeconds});
  model.animator.AddState({.name = "Idle", .length = kIdleClipSeconds, .loop = true});
  model.animator.AddTransition({.from = Text(kHeroIntroState), .to = "Idle", .exitTime = 1.0});
  // The rest applies only to the stage named exactly "Group"; the other stages end here with the
  // plain hero model.
  if (stage.name != "Group") return;
  auto& group = model.animated.AddComponent<GroupListener>();
  model.animated.AddComponent<engine::AudioSource>();
  group.brakko = &model.animator;
  group.entry_audio = Clip(stage, "group_entry", kEntryClipSeconds);
  group.idle_audio = Clip(stage, "group_idle", kIdleClipSeconds);
  group.voice_audio = Clip(stage, "group_voice_en", kHeroVoiceSeconds);
  group.hindi_voice_audio = Clip(stage, "group_voice_hi", kHeroVoiceSeconds);
  group.eng_button = "eng_button";
  group.hindi_button = "hindi_button";
}

void AddPointers(GameObject& root, BrakkoObjectHandler& viewer, const ItemContent& stage) {
  // Only the parent is inactive. The pointers under it are active, so switching on the parent
  // shows them all at once.
  auto& pointers = Child(root, "pointers", false);
  viewer.pointers = &pointers;
  for (int i = 0; i < kFunFactPointers; ++i) {
    auto& pointer = Child(pointers, Indexed("pointer", i));
    // The pointers stand one unit apart at height 1: indices 0, 1 and 2 give x of -1, 0 and 1.
    pointer.transform().SetPosition({static_cast<float>(i) - 1, 1, 0});
    // The pointer is an object in the world and not a UI control, so it needs a collider to be hit
    // by a tap.
    pointer.AddComponent<engine::BoxCollider>();
    pointer.AddComponent<ActionOnMeshClick>().OnClick.Bind(Ref<engine::Behaviour>(viewer), "PlayDykAudio",
                                                           {std::to_string(i)});
    // The clip is added in the same pass that binds index i, so pointer 2 sends "2" and finds
    // fact2 at that position. The list must be empty beforehand for this to hold.
    viewer.dyk_Clips.push_back(Clip(stage, Indexed("fact", i), kFactsClipSeconds));
  }
}

void AddHeroControls(GameObject& root, BrakkoObjectHandler& viewer, GameObject& scan) {
  AddInfoPanel(root, viewer);
  // Only the info and facts controls start hidden; those below are visible from the start.
  viewer.infoButton = &Control(scan, viewer, "infoButton", "ShowInfo", false);
  viewer.dykButton = &Control(scan, viewer, "dykButton", "ShowDYK", false);
  viewer.rotation = Control(scan, viewer, "rotation", "RotateObject").GetComponent<engine::Image>();
  viewer.sound = Control(scan, viewer, "sound", "SoundButton").GetComponent<engine::Image>();
  viewer.languageButton = &Control(scan, viewer, "languageButton", "ChangeLanguage");
  viewer.light_btn = Control(scan, viewer, "light_btn", "ChangeLights").GetComponent<engine::Image>();
}

BrakkoObjectHandler& AddHeroViewer(GameObject& root, const ItemContent& stage, Model& model) {
  auto& viewer = Child(root, "BrakkoObjectHandler").AddComponent<BrakkoObjectHandler>();
  viewer.objectNames = {Text(stage.title)};
  viewer.infoText = {InfoText(stage)};
  viewer.objects = {Ref<GameObject>(model.animated)};
  viewer.audioSource = AddSources(root, 6);
  // This clip is set on the source directly and has the same length as the hero's intro state, so
  // sound and movement end together when started together.
  viewer.audioSource[BrakkoObjectHandler::kAnimationSounds]->clip = Clip(stage, "hero_animation", kHeroIntroSeconds);
  viewer.infoClips = {Clip(stage, "info_en", kInfoClipSeconds), Clip(stage, "info_hi", kInfoClipSeconds)};
  // Both lists are filled in step, so one index means the same line in either language: index 1 is
  // the welcome.
  for (std::string_view line : {"intro", "welcome", "after_info"}) {
    viewer.anim_Clips.push_back(Clip(stage, Text(line) + "_en", kHeroVoiceSeconds));
    viewer.anim_Clips_Hindi.push_back(Clip(stage, Text(line) + "_hi", kHeroVoiceSeconds));
  }
  NameFaces(viewer);
  viewer.dyk_button = "dyk_button";
  viewer.dyk_cross = "dyk_cross";
  viewer.light_on = "light_on";
  viewer.light_off = "light_off";
  viewer.hex_old_light = Text(kHeroLightOld);
  viewer.hex_new_light = Text(kHeroLightNew);
  for (std::string name : {"lit1", "lit2"}) {
    auto& light = Child(root, name).AddComponent<engine::Light>();
    // The starting colour is read from hex_old_light, so that field must be set before the loop.
    engine::ColorUtility::TryParseHtmlString(viewer.hex_old_light, light.color);
    (name == "lit1" ? viewer.lit1 : viewer.lit2) = &light;
  }
  // The conversation model is the reset object, one level above the animated hero.
  viewer.conversationModel = &model.outer;
  return viewer;
}

}  // namespace

// Monument stages are always AR, so the placer is a plain reference and needs no null check. The
// model comes before the viewer, and the viewer before the pointers and controls bound to it.
void BuildMonumentStage(GameObject& root, std::string_view name) {
  const ItemContent stage = StageContent(name, ItemKind::Monument);
  auto& placer = AddPlacer<TapToDropBrakko>(root);
  Model model = AddModel(root);
  AddHeroModel(model, stage);
  auto& noScan = Child(root, "noScan");
  auto& scan = Child(root, "scan");
  auto& viewer = AddHeroViewer(root, stage, model);
  AddPointers(root, viewer, stage);
  AddHeroControls(root, viewer, scan);
  placer.dropObject = &model.drop;
  placer.noScan = &noScan;
  placer.scan = &scan;
  // The same source was given the hero animation clip in AddHeroViewer, so the placer has that
  // clip at hand.
  placer.animAudio = viewer.audioSource[BrakkoObjectHandler::kAnimationSounds];
  AddButton(Child(scan, "ResetButton")).Bind(Ref<engine::Behaviour>(placer), "ResetObject");
  // The photo control is added directly with its own component type, and the controls group is
  // already known, so AddItemPhoto is not involved.
  ProofOfConcept::AddPhotoControl<ProofOfConcept::BrakkoTakeScreenshot>(scan);
}

}  // namespace placement

void NonARStarter::Start() {
  // Relies on the viewer having registered itself as the instance; BuildSimpleScene creates the
  // viewer before this starter.
  auto* viewer = SimpleObjectHandler::instance->Get();
  if (!viewer) {
    engine::LogError("NonARStarter: no SimpleObjectHandler in the scene");
    return;
  }
  // Without a placer nothing reports a found surface, so the flag is set here before the texts of
  // entry 0, the only item, are filled in.
  viewer->isScanned = true;
  viewer->SetInfo(0);
  viewer->SetDYK();
}
