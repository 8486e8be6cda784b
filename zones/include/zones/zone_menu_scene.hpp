#pragma once
// The fifteen zone menu scenes and the item scenes their bundles open, built from the catalog.
//
// Object paths of a zone menu scene (names in <> come from the zone's catalog row):
//   <className>                                 the zone's manager
//   Items/<button field>                        an item's download button ("Items/elephantButton"),
//                                               shown while the item is not on disk
//   Items/<bundle>Open                          an item's open button ("Items/elephantOpen"); the
//                                               colouring item's opens the page chooser
//   downloadingMessage                          the download prompt, with
//     downloadingMessage/downloadMessage        its size line,
//     downloadingMessage/DownloadButton         DownloadBundle,
//     downloadingMessage/CloseButton
//   downloadingUniverseMessage                  the colouring prompt, with
//     downloadingUniverseMessage/DownloadButton GetAssetUniverse (GetAssetDino in the dinosaur zone),
//     downloadingUniverseMessage/CloseButton
//   InternetError, InternetError/CloseButton    the no-connection panel (not in the water defence zone)
//   downloadingScreen                           the progress screen, with
//     downloadingScreen/downloadProgress        its percentage
//   comingSoonPanel, comingSoonPanel/CloseButton
//   loadingScreen
//   <chooser field>                             the page chooser ("universeSelectionPanel",
//     <chooser field>/Page0 .. Page3            "dinoSelectionPanel"), its page buttons,
//     <chooser field>/CloseButton
//   container                                   where a painting scene's object is placed
//   SoundToggle, SoundToggle/soundImg           the narration toggle (SetSound) and its icon
//   source                                      the narration's audio source
//   SendTrackingData                            the zone's tracking sender (six zones)
//   BackButton                                  back to the main menu
//
// An item scene (bundled; "<className>Item" and "<className>ItemNonAR" for the quiz, game, video,
// colouring and test items, "<className>_<bundle>" and "<className>_<bundle>NonAR" for each item
// with a model, laid out as activities/placement/item_scene.hpp says):
//   <scene>                                     root, with the SceneChanger
//   <scene>/BackButton                          the zone's exit back to its menu
//   <scene>/ARCamera                            the AR form only
#include "engine/scene/scene.hpp"

namespace zones {

// Seconds of each zone's intro narration clip.
inline constexpr double kIntroClipSeconds = 4;

// Each zone's menu scene at its build index.
void AddZoneMenuScenes(engine::BuildList& list);
// Every zone's item scenes, loadable while a bundle that lists them is open.
void AddZoneItemScenes(engine::BuildList& list);

}  // namespace zones
