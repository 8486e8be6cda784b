#pragma once
// The content server's stage-hub bundles, from the hubs' tables:
//   animal stages     /Corvane3/JungleSafari/Android/<bundle>, AndroidNonAR/<bundle>  scene: the stage's
//   monument stages   /Corvane4/Brakko/Android/<bundle>, AndroidNonAR/<bundle>        scene: the stage's
//   vehicle stages    /Corvane4/Kestovar/Android/<bundle>        scene "KestovarItem"
//                     /Corvane4/Kestovar/AndroidNonAR/<bundle>nonar  scene "KestovarItemNonAR"
//   colouring objects /Corvane3/Activity/Android/<Name>, AndroidNonAR/<Name>NonAR   asset <Name>
//   Ludo              /Corvane3/Activity/Android/Ludo             scenes "MenuScene", "Ludo", "GameScene"
// Every file is as large as the item bundle size setting says and streamed as it is asked for,
// like the zone items; any other name is 404.
#include "backend/router.hpp"
#include "backend/zone_content.hpp"

namespace backend {

// Throws std::logic_error when a path is already answered by another module.
void AddHubContentEndpoints(Router& router, const ZoneContentSettings& settings);

}  // namespace backend
