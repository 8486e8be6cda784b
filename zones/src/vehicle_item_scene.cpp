/*
 * Builds the vehicle's AR scene in code, under a root object named after the scene. AddTracks and
 * AddEffects create parts below the vehicle and return the components that drive them, and
 * AddControls then gives each operation a button bound to such a component by name. The parts
 * therefore have to be made before their controls.
 */
#include "vehicle_item_scene.hpp"

#include <array>
#include <memory>
#include <string>

#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "scene_pieces.hpp"
#include "shell/scene_changer.hpp"
#include "zones/track_scroll.hpp"
#include "zones/vehicle_effects.hpp"

namespace zones {

namespace {

using namespace pieces;  // the scene builders' shared pieces

constexpr int kTrackTextureSide = 64;
// The order must match the fields array in AddEffects, which pairs names and members by index;
// swapping two names here alone would put the fire object in the smoke member.
constexpr std::array<const char*, 5> kEffects = {"dust1", "dust2", "waterSpray", "fire", "smoke"};
// The buttons of the vehicle's controls, each named as the operation it calls.
constexpr std::array<const char*, 3> kTrackOperations = {"StartTank", "StopTank", "StopTankQuickly"};
// Each string serves as both the button object's name and the operation bound to it, so a renamed
// operation has to be renamed here too.
constexpr std::array<const char*, 6> kEffectOperations = {"EnableDust",   "DisableDust", "SprayWaterOn",
                                                          "SprayWaterOff", "FireOn",      "FireOff"};

// Sets only a size and a name; no pixels are filled in here.
engine::TextureRef TrackTexture(const char* name) {
  auto texture = std::make_shared<engine::Texture2D>(kTrackTextureSide, kTrackTextureSide);
  texture->name = name;
  return texture;
}

TrackScroll& AddTracks(engine::GameObject& vehicle) {
  auto& tracks = Child(vehicle, "tracks");
  // The shader declares both texture slots because TrackScroll::Update shifts the offset of the
  // main texture and of the bump map.
  auto material = std::make_shared<engine::Material>(
      engine::Shader{"Tracks", {std::string(engine::Material::kMainTex), TrackScroll::kBumpMap}});
  material->SetMainTexture(TrackTexture("track"));
  material->SetTexture(TrackScroll::kBumpMap, TrackTexture("track_normal"));
  // The renderer sits on the same object as TrackScroll, whose Start looks for it there; without
  // one the scrolling does nothing.
  tracks.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
  return tracks.AddComponent<TrackScroll>();
}

// The effects start off; the vehicle's controls switch them.
DustController& AddEffects(engine::GameObject& vehicle) {
  auto& dust = vehicle.AddComponent<DustController>();
  // The array takes its length from kEffects, so a name added there without a member here would
  // leave a null pointer that the loop writes through.
  std::array<engine::Ref<engine::GameObject>*, kEffects.size()> fields = {&dust.dust1, &dust.dust2, &dust.waterSpray,
                                                                          &dust.fire, &dust.smoke};
  for (std::size_t i = 0; i < kEffects.size(); ++i) {
    auto& effect = Child(vehicle, kEffects[i]);
    effect.AddComponent<engine::ParticleSystem>();
    effect.SetActive(false);
    *fields[i] = &effect;
  }
  return dust;
}

// N is deduced from the list, so one template serves the three track operations, the six effect
// operations and the torpedo's single one.
template <std::size_t N>
void AddControls(engine::GameObject& controls, engine::Behaviour& target, const std::array<const char*, N>& operations) {
  for (const char* operation : operations)
    AddButton(Child(controls, operation)).Bind(engine::Ref<engine::Behaviour>(&target), operation);
}

}  // namespace

void BuildVehicleItem(engine::Scene& scene, const std::string& exit) {
  auto& root = scene.CreateObject(scene.name());
  AddSceneExit(root, exit);
  Child(root, "ARCamera");
  Child(root, "FighterJetOrentation").AddComponent<FighterJetOrentation>();
  auto& vehicle = Child(root, "vehicle");
  auto& tracks = AddTracks(vehicle);
  auto& effects = AddEffects(vehicle);
  auto& torpedo = Child(vehicle, "torpedo").AddComponent<DeactivateTorpedo>();
  auto& controls = Child(root, "controls");
  AddControls(controls, tracks, kTrackOperations);
  AddControls(controls, effects, kEffectOperations);
  AddControls(controls, torpedo, std::array<const char*, 1>{"DisableTorpedo"});
}

}  // namespace zones
