/*
 * Finds the sprite name for the avatar in a player's record. A numbered avatar is answered from
 * the built-in table; an index of "fb" leads to a download, whose picture is turned into a sprite
 * and registered under a name made from its address. Whatever fails on the way ends in the default
 * avatar, so the caller's callback gets a name rather than an error.
 */
#include "ludo/social_picture.hpp"

#include "engine/core/run.hpp"
#include "engine/media/image_conversion.hpp"
#include "engine/media/sprite.hpp"
#include "engine/scene/resources.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "platform/picture_downloads.hpp"
#include "settings/app_settings.hpp"

namespace ludomultiplayer {

namespace {

constexpr float kPicturePixelsPerUnit = 32;

std::string DefaultAvatar() { return StaticGameVariablesController::Avatar("0"); }

// Whole texture, pivot at the centre, 32 pixels per unit; kept under its sprite name.
std::string PictureSprite(const std::string& address, const std::vector<std::uint8_t>& png) {
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  if (!engine::LoadImage(*texture, png)) return DefaultAvatar();
  // The size is read after loading, because the texture starts as a 2 by 2 placeholder.
  const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  auto sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, kPicturePixelsPerUnit);
  if (!sprite) return DefaultAvatar();
  const std::string name = kPictureSpritePrefix + address;
  sprite->name = name;
  // The registered function holds the sprite's shared pointer, which keeps the sprite alive after
  // this call returns.
  engine::Resources::Register<engine::Sprite>(name, [sprite] { return sprite; });
  return name;
}

}  // namespace

bool IsPictureAddress(const std::string& address) {
  const std::string& host = AppSettings::Current().ludoPictureHost;
  // The slash right after the host rules out a longer host name that merely begins the same, and
  // at least one character must follow it: a host of 20 characters needs an address of 22 or more.
  return host.starts_with("https://") && address.size() > host.size() + 1 && address.starts_with(host) &&
         address[host.size()] == '/';
}

// The callback may run before this function returns, for a numbered avatar or an unusable address,
// or later, when a download ends.
void LoadRecordAvatar(const PlayerRecord& record, std::function<void(const std::string& sprite)> done) {
  const auto index = record.find(MyPlayerData::AvatarIndexKey);
  if (index == record.end() || index->second != "fb") {
    done(StaticGameVariablesController::Avatar(index == record.end() ? "0" : index->second));
    return;
  }
  const auto url = record.find(MyPlayerData::PlayerAvatarUrlKey);
  if (url == record.end() || !IsPictureAddress(url->second)) {
    done(DefaultAvatar());
    return;
  }
  // The address is copied into the callback, since the record is only borrowed and may be gone by
  // then.
  platform::PictureDownloads::Fetch(url->second, kMaxPictureBytes, [address = url->second, done](const platform::PictureResult& result) {
    if (!result.ok) {
      engine::Log("Picture download failed: " + result.error);
      done(DefaultAvatar());
      return;
    }
    done(PictureSprite(address, result.bytes));
  });
}

}  // namespace ludomultiplayer
