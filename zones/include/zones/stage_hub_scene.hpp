#pragma once
// The four hub scenes, built from the hubs' tables, and the scenes the hubs' bundles open.
//
// A stage hub scene ("AnimalMenu", "BrakkoMenu", "KestovarMenu"; names in <> from the hub's rows):
//   <className>                                 the hub
//   Stages/<bundle>Download                     the stage's download button: its name, SetStageNo
//                                               and the prompt (the group stages of the monument and
//                                               vehicle hubs download without prompt)
//   Stages/<bundle>Open                         the stage's open control: its name, LoadScene
//   Stages/<bundle>Stage                        the loader path's panel for the stage (SetUpDownloadMessage)
//   downloadingMessage                          the prompt, with .../downloadMessage (the vehicle
//     .../DownloadButton, .../CloseButton       hub's size line), DownloadBundle and a close
//   downloadingScreen, .../downloadProgress     the progress screen; .../CloseButton (StopScreen
//                                               in the animal hub, a plain close elsewhere)
//   downloadBundleManual, .../downloadManual    the loader path's panel, its size line,
//     .../DownloadButton, .../CloseButton       UnlockAnimalClick (the hubs with a loader path)
//   loadingScreen
//   comingSoonPanel, .../CloseButton
//   badgeHolder, .../Novice, Pro, Expert        the badge popup; .../CloseButton is DisableBadges
//   targetSheet, TargetSheetButton              the target sheet's picture and SaveImage
//   nobundle_popup, .../CloseButton             the monument hub: the loader's no-bundle panel
//                                               (the close calls CheckComingSoon)
//   TajNonARButton                              the monument hub: LoadSceneNonAR
//   ARCoreButton                                the vehicle hub: CheckARCore
//   BackButton                                  back to the main menu
//
// The activity hub scene ("ActivityZoneMenu"):
//   ActivityUnlockManager, ScrollListManager    the hub and the colouring list
//   Activities/<Name>Download                   ActivityName, SetSceneIndex and LoadDownloadText,
//                                               then the prompt (Ludo: EnableDownloadScreenLudo)
//   Activities/<Name>Open                       a page of the colouring list; Ludo: LoadSceneLudo
//   downloadingMessage, .../downloadSizeText, .../DownloadButton (GetAsset), .../CloseButton
//   downloadingMessageLudo, .../DownloadButton (GetAssetLudo), .../CloseButton
//   InternetError, .../CloseButton
//   downloadingScreen, .../downloadProgress, .../CloseButton
//   container, targetSheet, TargetSheetButton, BackButton
#include "engine/scene/scene.hpp"

namespace zones {

// Each hub's scene at its build index, and "TajNonAR".
void AddStageHubScenes(engine::BuildList& list);
// The scenes the vehicle and Ludo bundles open, loadable while a bundle that lists them is open.
void AddHubBundleScenes(engine::BuildList& list);

}  // namespace zones
