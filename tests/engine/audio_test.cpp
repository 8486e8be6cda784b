// Audio sources on the simulated clock: where a clip is after some time, by loop and pitch, through
// pauses of the source and of the listener; and the record of one-shots.
#include "engine/media/audio.hpp"

#include <gtest/gtest.h>

#include "engine/testing/test_run.hpp"

namespace {

using engine::AudioSource;
using engine::MakeClip;
using engine::testing::TestRun;

// Each call makes a new object in the active scene and gives its source a clip of its own, named
// after the object: "Gun" gets "GunClip". Nothing plays until the test says so.
AudioSource& Source(TestRun& run, const std::string& name, double clipLength) {
  auto& source = run->activeScene()->CreateObject(name).AddComponent<AudioSource>();
  source.clip = MakeClip(name + "Clip", clipLength);
  return source;
}

TEST(AudioSource, PlaysThroughItsClipByLoopAndPitch) {
  struct Case {
    const char* name;
    bool loop;
    float pitch;
    double after;  // seconds since Play
    bool playing;
    double time;
  };
  // The clip lasts one second, so the expected time is after * pitch, less whole seconds when
  // looping: half speed for 2.5 s gives 1.25, which wraps to 0.25. Without the loop, passing the
  // end stops the source and puts its time back to 0, as 0.55 s at double speed does (1.1). At
  // pitch 0 the end is not reached, so the source still counts as playing.
  const Case cases[] = {
      {"half way", false, 1, 0.5, true, 0.5},
      {"played out", false, 1, 1.25, false, 0},
      {"looping, second time round", true, 1, 2.25, true, 0.25},
      {"twice as fast", false, 2, 0.25, true, 0.5},
      {"twice as fast, played out", false, 2, 0.55, false, 0},
      {"half as fast, looping", true, 0.5f, 2.5, true, 0.25},
      {"standing still", false, 0, 5, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRun run;
    auto& source = Source(run, "Voice", 1);
    source.loop = c.loop;
    source.SetPitch(c.pitch);
    source.Play();
    run.Wait(c.after);
    EXPECT_EQ(source.isPlaying(), c.playing);
    EXPECT_NEAR(source.time(), c.time, 1e-6);
  }
}

TEST(AudioSource, StandsStillWhilePausedByItselfOrByTheListener) {
  TestRun run;
  auto& source = Source(run, "Voice", 1);
  source.Play();
  run.Wait(0.25);
  source.Pause();
  run.Wait(1);
  // A paused source reports that it is not playing, yet keeps its place, so UnPause goes on from
  // 0.25.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-6);
  source.UnPause();
  run.Wait(0.25);
  EXPECT_NEAR(source.time(), 0.5, 1e-6);

  run->audioListener().SetPause(true);
  run.Wait(2);
  EXPECT_TRUE(source.isPlaying()) << "the listener's pause holds the sound, it does not stop it";
  EXPECT_NEAR(source.time(), 0.5, 1e-6);
  run->audioListener().SetPause(false);
  // The pitch changes in mid-clip and counts from here on: 0.5 s at half speed adds 0.25 to the
  // 0.5 already played.
  source.SetPitch(0.5f);
  run.Wait(0.5);
  EXPECT_NEAR(source.time(), 0.75, 1e-6);
}

TEST(AudioSource, OneShotsAreRecordedWithTheirVolumeAndSource) {
  TestRun run;
  auto& gun = Source(run, "Gun", 0.2);
  auto& music = Source(run, "Music", 30);
  std::vector<std::string> heard;
  run->audioListener().OnOneShot([&](const engine::OneShot& s) { heard.push_back(s.clip); });
  music.Play();
  gun.PlayOneShot(MakeClip("shoot", 0.2), 0.4f);
  // Longer than the 0.2 s shot lasts, so the record is shown to keep shots that are over, and the
  // gap between the two times is known.
  run.Wait(0.5);
  music.mute = true;
  music.PlayOneShot(MakeClip("blast", 1), 0.8f);
  gun.PlayOneShot(nullptr);

  const auto& shots = run->audioListener().oneShots();
  ASSERT_EQ(shots.size(), 2u) << "a missing clip plays nothing";
  EXPECT_EQ(shots[0].clip, "shoot");
  EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
  EXPECT_EQ(shots[0].source, "Gun");
  EXPECT_EQ(shots[1].clip, "blast");
  EXPECT_FLOAT_EQ(shots[1].volume, 0.8f);
  EXPECT_EQ(shots[1].source, "Music") << "a muted source's one-shot is played too, silently";
  EXPECT_NEAR(shots[1].time - shots[0].time, 0.5, 1e-6);
  EXPECT_EQ(heard, (std::vector<std::string>{"shoot", "blast"}));
  EXPECT_TRUE(music.isPlaying()) << "a one-shot leaves the source's own clip playing";
  EXPECT_EQ(music.clip->name, "MusicClip");
}

}  // namespace
