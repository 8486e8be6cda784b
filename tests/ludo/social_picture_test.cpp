// Other players' pictures: only a PNG of at most 1 MB over https from the picture host is shown;
// every other record shows the table's entry or the default avatar, and asks nobody for it.
#include <gtest/gtest.h>

#include <string>

#include "app_run.hpp"
#include "engine/media/image_conversion.hpp"
#include "engine/media/sprite.hpp"
#include "engine/scene/resources.hpp"
#include "ludo/social_picture.hpp"
#include "platform/picture_downloads.hpp"
#include "platform/services.hpp"

namespace {

using ludomultiplayer::LoadRecordAvatar;
using ludomultiplayer::PlayerRecord;

// Has no trailing slash; the cases add a path, and the bare host is itself a case that must be
// refused.
const std::string kHost = "https://pictures.corvane.local";

// A real PNG of the given size, made by the engine's own encoder.
std::vector<std::uint8_t> Png(int width, int height) {
  engine::Texture2D texture(width, height);
  return engine::EncodeToPNG(texture);
}

class SocialPicture : public ::testing::Test {
 protected:
  SocialPicture() {
    // The served pictures are shared by the whole process, so they are dropped before and after
    // each test.
    platform::PictureDownloads::ForgetAll();
    platform::PictureDownloads::Serve(kHost + "/asha.png", Png(4, 2));
    platform::PictureDownloads::Serve(kHost + "/text.png", {'h', 'e', 'l', 'l', 'o'});
    std::vector<std::uint8_t> huge = Png(4, 2);
    // One byte over the limit. The bytes still begin with a valid PNG, so the size is what must
    // refuse it.
    huge.resize(ludomultiplayer::kMaxPictureBytes + 1);
    platform::PictureDownloads::Serve(kHost + "/huge.png", huge);
    // This address and the next do serve a good picture, so the default avatar in their cases
    // comes from the address rule and not from a failed download.
    platform::PictureDownloads::Serve("http://pictures.corvane.local/asha.png", Png(4, 2));
    platform::PictureDownloads::Serve("https://pictures.corvane.local.example/asha.png", Png(4, 2));
  }
  ~SocialPicture() override { platform::PictureDownloads::ForgetAll(); }

  std::string AvatarOf(const PlayerRecord& record) {
    // Stays as it is if the callback never runs, which sets that apart from a default avatar.
    std::string shown = "(nothing yet)";
    LoadRecordAvatar(record, [&shown](const std::string& sprite) { shown = sprite; });
    // The callback writes to a local variable, so it has to run within this wait.
    app.Wait(0.1);
    return shown;
  }
  std::size_t Fetches() {
    std::size_t count = 0;
    // Adds one for each event of that name. The events pile up over the cases, so callers compare
    // the counts before and after.
    for (const auto& event : platform::ServiceEvents()) count += event.name == "picture-download";
    return count;
  }

  AppRun app;
};

TEST_F(SocialPicture, OnlyAPngFromThePictureHostOverHttpsIsShown) {
  const struct {
    PlayerRecord record;
    std::string shown;
    // 0 means the record was settled without a request; 1 means the picture was asked for and
    // judged by what came back. The host followed by ".example" must give 0: it begins with the
    // right text but is a different host.
    std::size_t fetches;
  } cases[] = {
      {{{"AvatarIndex", "3"}}, "avatar3", 0},
      {{{"AvatarIndex", "99"}}, "avatar0", 0},
      {{{"AvatarIndex", "-1"}}, "avatar0", 0},
      {{}, "avatar0", 0},
      {{{"AvatarIndex", "fb"}}, "avatar0", 0},
      {{{"AvatarIndex", "fb"}, {"PlayerAvatarUrl", "http://pictures.corvane.local/asha.png"}}, "avatar0", 0},
      {{{"AvatarIndex", "fb"}, {"PlayerAvatarUrl", "https://pictures.corvane.local.example/asha.png"}}, "avatar0", 0},
      {{{"AvatarIndex", "fb"}, {"PlayerAvatarUrl", kHost}}, "avatar0", 0},
      {{{"AvatarIndex", "fb"}, {"PlayerAvatarUrl", kHost + "/missing.png"}}, "avatar0", 1},
      {{{"AvatarIndex", "fb"}, {"PlayerAvatarUrl", kHost + "/text.png"}}, "avatar0", 1},
      {{{"AvatarIndex", "fb"}, {"PlayerAvatarUrl", kHost + "/huge.png"}}, "avatar0", 1},
      {{{"AvatarIndex", "fb"}, {"PlayerAvatarUrl", kHost + "/asha.png"}}, "picture:" + kHost + "/asha.png", 1},
  };
  for (const auto& c : cases) {
    const std::size_t before = Fetches();
    // Most records near the top have no address, and at() would throw for them.
    const std::string url = c.record.contains("PlayerAvatarUrl") ? c.record.at("PlayerAvatarUrl") : "(no address)";
    EXPECT_EQ(AvatarOf(c.record), c.shown) << url;
    EXPECT_EQ(Fetches() - before, c.fetches) << url;
  }
}

TEST_F(SocialPicture, AFetchedPictureIsTheWholeTextureAroundItsCentreAt32PixelsAUnit) {
  const std::string shown = AvatarOf({{"AvatarIndex", "fb"}, {"PlayerAvatarUrl", kHost + "/asha.png"}});
  // The name handed to the callback must also load as a sprite through Resources.
  const auto sprite = engine::Resources::Load<engine::Sprite>(shown);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 4);
  EXPECT_EQ(sprite->rect().height, 2);
  // The pivot is in pixels: half of 4 by 2 is 2 and 1.
  EXPECT_EQ(sprite->pivot().x, 2);
  EXPECT_EQ(sprite->pivot().y, 1);
  EXPECT_EQ(sprite->pixelsPerUnit(), 32);
}

}  // namespace
