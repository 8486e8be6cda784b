/*
 * Turns the screen to landscape left when its component starts.
 */
#include "zones/vehicle_effects.hpp"

#include "engine/core/run.hpp"

void FighterJetOrentation::Start() { engine::run().screen().orientation = engine::ScreenOrientation::LandscapeLeft; }
