#pragma once
// A video player without pictures: a clip is prepared (it takes the clip's prepare time, or never
// ends), then plays on the real-time clock to its end, which it announces once. Its output texture
// is what a UI raw image would show.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/texture2d.hpp"

namespace engine {

struct VideoClip {
  std::string name;
  double length = 0;                  // seconds
  std::optional<double> prepareTime;  // seconds until prepared; none: it never becomes prepared
  int width = 16, height = 9;         // of the output texture
};
using VideoClipRef = std::shared_ptr<const VideoClip>;
VideoClipRef MakeVideoClip(std::string name, double length, std::optional<double> prepareTime = 0.5);

class VideoPlayer : public Script<VideoPlayer> {
 public:
  using EndListener = std::function<void(VideoPlayer&)>;

  VideoClipRef clip;

  // Starts preparing the clip (again only after a Stop); Play prepares too.
  void Prepare();
  bool isPrepared() const { return prepared_; }
  // From the position it has; a player at the end of its clip starts again at 0.
  void Play();
  void Pause();
  // Back to 0, unprepared.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return !playing_ && position_ > 0; }
  double time() const { return position_; }
  // Clamped to the clip's two ends; without a clip, or a value that is not a number, nothing changes.
  void SetTime(double seconds);
  // The clip played to its end (listeners are called in the order added).
  void AddLoopPointReached(EndListener listener) { endListeners_.push_back(std::move(listener)); }
  // The picture the clip is shown in, made when the clip is prepared; none before.
  TextureRef texture() const { return texture_; }

  void Update() override;

  static void Describe(ClassBuilder<VideoPlayer>& c) { c.Name("VideoPlayer"); }

 private:
  void ReachEnd();
  bool preparing_ = false, prepared_ = false, playing_ = false, playAfterPrepare_ = false;
  double prepareLeft_ = 0;
  double position_ = 0;
  TextureRef texture_;
  std::vector<EndListener> endListeners_;
};

}  // namespace engine
