#pragma once
// What the AR scenes' photo controls share: the interface faded out and the logos shown for the
// shot, a capture of the whole screen as drawn, the short note that a photo was taken, and the way
// a photo leaves the device. That way always runs through the parental gate, opened after the
// capture: a right answer saves and shares, a wrong one or a close leaves only the local files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace ProofOfConcept {

inline constexpr std::string_view kGalleryAlbum = "CORVANE";
inline constexpr std::string_view kGalleryFile = "Image.png";
inline constexpr std::string_view kSharedFile = "shared img.png";  // in the temporary folder
inline constexpr std::string_view kShareSubject = "Check out cool AR charcters in the Jubble app";
inline constexpr std::string_view kShareText =
    "See live characters in Augmented Reality and learn animals, monuments and vehicles along with their fun "
    "facts at the comfort of your home. Download Now";
inline constexpr double kPhotoNoteSeconds = 2;

class PhotoControl : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> UI;                    // the on-screen controls
  std::vector<engine::Ref<engine::GameObject>> ScreenshotLogo;  // shown only for the shot
  engine::Ref<engine::GameObject> photoPanel;            // the note that a photo was taken

  void Start() override;

 protected:
  // Logs "HAS PERMISSION" or "NO PERMISSION" (and asks) for each storage permission; the shot
  // does not wait for the answer.
  static void CheckStoragePermission();
  // The tracking event (current stage, eid); with `photoClicked` also "Photo_Clicked_<stage>".
  static void Report(int eid, bool photoClicked);
  void HideInterface();
  void ShowInterface();
  // The frame drawn last as an RGB PNG; call after the end of the frame.
  static std::vector<std::uint8_t> CaptureScreen();
  void ShowPhotoNote();
  // The shot that is offered to the share sheet (and with `toGallery` saved in the album first).
  engine::Routine ShootAndShare(bool toGallery);

 private:
  engine::Routine WarningMsg();
  engine::RoutineHandle note_{};
};

}  // namespace ProofOfConcept
