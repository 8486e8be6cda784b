#include "activities/placement/item_scene.hpp"

#include <string>
#include <vector>

#include "activities/placement/brakko_object_handler.hpp"
#include "activities/placement/effect_scripts.hpp"
#include "activities/placement/simple_object_handler.hpp"
#include "activities/placement/sound_handlers.hpp"
#include "activities/placement/tap_to_drop.hpp"
#include "activities/placement/viewer_companions.hpp"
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
  object.SetActive(active);
  return object;
}

engine::Button& AddButton(GameObject& object) {
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

engine::Button& ButtonAt(GameObject& parent, std::string name) { return AddButton(Child(parent, std::move(name))); }

engine::Text& Label(GameObject& parent, std::string name) { return Child(parent, std::move(name)).AddComponent<engine::Text>(); }

engine::ClipRef Clip(const ItemContent& item, std::string_view what, double seconds) {
  return engine::MakeClip(Text(item.name) + "_" + Text(what), seconds);
}

std::vector<Ref<engine::AudioSource>> AddSources(GameObject& root, int count) {
  std::vector<Ref<engine::AudioSource>> sources;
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
  placer.placementIndicator = &Child(root, "placementIndicator", false);
  return placer;
}

// The model: dropObject (placed) / resetObject0 (reset as a whole) / objects0 (animated).
struct Model {
  GameObject& drop;
  GameObject& outer;
  GameObject& animated;
  engine::Animator& animator;
};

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
    if (state.name == "Idle") built.events = idleEvents;
    animator.AddState(std::move(built));
  }
  for (std::size_t i = 0; i < std::size(kModelStates); ++i)
    if (!kModelStates[i].loop) animator.AddTransition({.from = Text(kModelStates[i].name), .to = "Idle", .exitTime = 1.0});
}

// A panel with a title and a body, hidden until opened.
GameObject& AddPanel(GameObject& root, std::string name, std::string title, std::string body) {
  auto& panel = Child(root, std::move(name), false);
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
  viewer.english_sprite = "english_sprite";
  viewer.hindi_sprite = "hindi_sprite";
}

Ref<engine::Text> LabelIn(GameObject& panel, std::string_view name) {
  return panel.transform().Find(name)->gameObject().GetComponent<engine::Text>();
}

// ---- SimpleObjectHandler scenes ---------------------------------------------------------------

void AddKindCompanions(const ItemContent& item, Model& model, SimpleObjectHandler& viewer, GameObject& scan,
                       std::vector<engine::AnimationEvent>& idleEvents) {
  if (item.name == "elephant" || item.name == "Elephant") {
    model.animated.AddComponent<ElephantListener>();
    model.animated.AddComponent<Elephant>();
    idleEvents.push_back({.time = 0, .method = "HitIdle"});
  } else if (item.name == "wolf" || item.name == "Wolf") {
    model.animated.AddComponent<WolfListener>();
    idleEvents.push_back({.time = 0, .method = "HitIdle"});
  } else if (item.name == "snake" || item.name == "Snake") {
    model.animated.AddComponent<PythonHabListener>();
  }
  auto source = viewer.audioSource[SimpleObjectHandler::kEventSounds];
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
  viewer.objectNames = {Text(item.title)};
  viewer.infoText = {InfoText(item)};
  viewer.dykText = FactsText(item);
  viewer.objects = {Ref<GameObject>(model.animated)};
  viewer.resetObject = {Ref<GameObject>(model.outer)};
  viewer.objectAnim = {Ref<engine::Animator>(model.animator)};
  viewer.audioSource = AddSources(root, 3);
  for (const auto& state : kModelStates) viewer.animClipName.push_back(Text(state.name));
  viewer.audioClips = {Clip(item, "entry", kEntryClipSeconds), Clip(item, "idle", kIdleClipSeconds),
                       Clip(item, "walk", kEntryClipSeconds), Clip(item, "eat", kEntryClipSeconds)};
  if (item.habitat) viewer.audioClips.push_back(Clip(item, "habitat_idle", kIdleClipSeconds));
  viewer.infoClips = {Clip(item, "info_en", kInfoClipSeconds), Clip(item, "facts_en", kFactsClipSeconds),
                      Clip(item, "info_hi", kInfoClipSeconds), Clip(item, "facts_hi", kFactsClipSeconds)};
  NameFaces(viewer);
  return viewer;
}

void AddSimpleControls(GameObject& root, const ItemContent& item, SimpleObjectHandler& viewer, GameObject& scan) {
  const Ref<engine::Behaviour> target(viewer);
  auto& info = AddPanel(root, "infoPanel", "infoTitle", "infoBody");
  auto& facts = AddPanel(root, "dykPanel", "dykTitle", "dykBody");
  viewer.infoPanel = &info;
  viewer.dykPanel = &facts;
  viewer.infoTitle = LabelIn(info, "infoTitle");
  viewer.infoBody = LabelIn(info, "infoBody");
  viewer.dykTitle = LabelIn(facts, "dykTitle");
  viewer.dykBody = LabelIn(facts, "dykBody");
  ButtonAt(info, "CloseButton").Bind(target, "CloseInfo");
  ButtonAt(facts, "CloseButton").Bind(target, "CloseDYK");

  auto bind = [&](std::string name, std::string method, std::vector<std::string> args = {}) -> GameObject& {
    auto& object = Child(scan, std::move(name));
    AddButton(object).Bind(target, std::move(method), std::move(args));
    viewer.allButtons.emplace_back(object);
    return object;
  };
  viewer.infoButton = &bind("infoButton", "ShowInfoKV");
  viewer.dykButton = &bind("dykButton", "ShowDYNLang");
  viewer.rotation = bind("rotation", "RotateObject").GetComponent<engine::Image>();
  viewer.sound = bind("sound", "SoundButton").GetComponent<engine::Image>();
  viewer.languageButton = &bind("languageButton", "ChangeLanguage");
  for (int i = 0; i < kActionStates; ++i)
    viewer.buttons.emplace_back(bind(Indexed("buttons", i), "PlayAnimation", {std::to_string(2 + i)}));
  if (item.habitat) {
    bind("habitatButton", "ShowHabitat");
    viewer.habitat = &Child(root, "habitat", false);
    viewer.animal = viewer.objects.front();
  }
}

// The viewer and its scene for an item of the SimpleObjectHandler kinds.
template <class PlacerClass>
void BuildSimpleScene(GameObject& root, const ItemContent& item, bool ar) {
  PlacerClass* placer = ar ? &AddPlacer<PlacerClass>(root) : nullptr;
  Model model = AddModel(root);
  auto& noScan = Child(root, "noScan");
  auto& scan = Child(root, "scan");
  auto& viewer = AddSimpleViewer(root, item, model);
  std::vector<engine::AnimationEvent> idleEvents;
  AddKindCompanions(item, model, viewer, scan, idleEvents);
  AddModelStates(model.animator, idleEvents);
  AddSimpleControls(root, item, viewer, scan);
  if (!placer) {
    noScan.SetActive(false);
    Child(root, "NonARStarter").AddComponent<NonARStarter>();
    return;
  }
  placer->dropObject = &model.drop;
  placer->noScan = &noScan;
  placer->scan = &scan;
  placer->animAudio = viewer.audioSource[SimpleObjectHandler::kModelSounds];
  placer->buttons = viewer.buttons;
  AddButton(Child(scan, "ResetButton")).Bind(Ref<engine::Behaviour>(*placer), "ResetObject");
}

}  // namespace

void BuildItemScene(GameObject& root, const ItemContent& item, bool ar) {
  BuildSimpleScene<TapToDrop>(root, item, ar);
}

void BuildAnimalStage(GameObject& root, std::string_view stage) {
  BuildSimpleScene<TapToDropJS>(root, StageContent(stage, ItemKind::Animal), true);
}

// ---- the hero-monument stages -------------------------------------------------------------------

namespace {

void AddHeroModel(Model& model, const ItemContent& stage) {
  model.animated.AddComponent<BrakkoAnimationHandler>();
  model.animator.AddState({.name = Text(kHeroIntroState),
                           .length = kHeroIntroSeconds,
                           .events = {{.time = kPlayIntroAt, .method = "PlayIntro"},
                                      {.time = kPlayWelcomeAt, .method = "PlayWelcome"}}});
  model.animator.AddState({.name = "Entry", .length = kEntryClipSeconds});
  model.animator.AddState({.name = "Idle", .length = kIdleClipSeconds, .loop = true});
  model.animator.AddTransition({.from = Text(kHeroIntroState), .to = "Idle", .exitTime = 1.0});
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
  auto& pointers = Child(root, "pointers", false);
  viewer.pointers = &pointers;
  for (int i = 0; i < kFunFactPointers; ++i) {
    auto& pointer = Child(pointers, Indexed("pointer", i));
    pointer.transform().SetPosition({static_cast<float>(i) - 1, 1, 0});
    pointer.AddComponent<engine::BoxCollider>();
    pointer.AddComponent<ActionOnMeshClick>().OnClick.Bind(Ref<engine::Behaviour>(viewer), "PlayDykAudio",
                                                           {std::to_string(i)});
    viewer.dyk_Clips.push_back(Clip(stage, Indexed("fact", i), kFactsClipSeconds));
  }
}

void AddHeroControls(GameObject& root, BrakkoObjectHandler& viewer, GameObject& scan) {
  const Ref<engine::Behaviour> target(viewer);
  auto& info = AddPanel(root, "infoPanel", "infoTitle", "infoBody");
  viewer.infoPanel = &info;
  viewer.infoTitle = LabelIn(info, "infoTitle");
  viewer.infoBody = LabelIn(info, "infoBody");
  ButtonAt(info, "CloseButton").Bind(target, "CloseInfo");
  auto bind = [&](std::string name, std::string method, bool shown = true) -> GameObject& {
    auto& object = Child(scan, std::move(name), shown);
    AddButton(object).Bind(target, std::move(method));
    viewer.allButtons.emplace_back(object);
    return object;
  };
  viewer.infoButton = &bind("infoButton", "ShowInfo", false);
  viewer.dykButton = &bind("dykButton", "ShowDYK", false);
  viewer.rotation = bind("rotation", "RotateObject").GetComponent<engine::Image>();
  viewer.sound = bind("sound", "SoundButton").GetComponent<engine::Image>();
  viewer.languageButton = &bind("languageButton", "ChangeLanguage");
  viewer.light_btn = bind("light_btn", "ChangeLights").GetComponent<engine::Image>();
}

BrakkoObjectHandler& AddHeroViewer(GameObject& root, const ItemContent& stage, Model& model) {
  auto& viewer = Child(root, "BrakkoObjectHandler").AddComponent<BrakkoObjectHandler>();
  viewer.objectNames = {Text(stage.title)};
  viewer.infoText = {InfoText(stage)};
  viewer.objects = {Ref<GameObject>(model.animated)};
  viewer.audioSource = AddSources(root, 6);
  viewer.audioSource[BrakkoObjectHandler::kAnimationSounds]->clip = Clip(stage, "hero_animation", kHeroIntroSeconds);
  viewer.infoClips = {Clip(stage, "info_en", kInfoClipSeconds), Clip(stage, "info_hi", kInfoClipSeconds)};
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
    engine::ColorUtility::TryParseHtmlString(viewer.hex_old_light, light.color);
    (name == "lit1" ? viewer.lit1 : viewer.lit2) = &light;
  }
  viewer.conversationModel = &model.outer;
  return viewer;
}

}  // namespace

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
  placer.animAudio = viewer.audioSource[BrakkoObjectHandler::kAnimationSounds];
  AddButton(Child(scan, "ResetButton")).Bind(Ref<engine::Behaviour>(placer), "ResetObject");
}

}  // namespace placement

void NonARStarter::Start() {
  auto* viewer = SimpleObjectHandler::instance->Get();
  if (!viewer) {
    engine::LogError("NonARStarter: no SimpleObjectHandler in the scene");
    return;
  }
  viewer->isScanned = true;
  viewer->SetInfo(0);
  viewer->SetDYK();
}
