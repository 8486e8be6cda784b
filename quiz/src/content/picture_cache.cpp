/*
 * Keeps decoded pictures by path within a byte budget. Get returns a kept picture while its
 * revision is current and otherwise loads it again. usedOrder_ holds the paths with the latest
 * used first, and Trim drops from its end. A path must be in both entries_ and usedOrder_, with
 * its bytes counted in held_, so removal goes through Forget.
 */
#include "quiz/content/picture_cache.hpp"

#include "engine/scene/resources.hpp"

namespace PictureQuiz {
namespace {

std::size_t PixelBytes(const engine::Sprite& picture) {
  const auto& texture = picture.texture();
  return texture ? texture->GetRawTextureData().size() : 0;
}

}  // namespace

std::shared_ptr<engine::Sprite> DecodedPictureCache::Get(const std::string& path) {
  const std::uint64_t revision = engine::Resources::Revision(path);
  if (auto found = entries_.find(path); found != entries_.end()) {
    if (found->second.revision == revision) {
      // Splicing moves the list node without invalidating its iterator, so the stored one stays
      // usable.
      usedOrder_.splice(usedOrder_.begin(), usedOrder_, found->second.used);
      return found->second.picture;
    }
    Forget(found);
  }
  auto picture = engine::Resources::Load<engine::Sprite>(path);
  if (!picture) return nullptr;
  const std::size_t bytes = PixelBytes(*picture);
  usedOrder_.push_front(path);
  entries_.emplace(path, Entry{revision, picture, bytes, usedOrder_.begin()});
  held_ += bytes;
  Trim();
  return picture;
}

void DecodedPictureCache::Forget(std::map<std::string, Entry>::iterator entry) {
  held_ -= entry->second.bytes;
  usedOrder_.erase(entry->second.used);
  entries_.erase(entry);
}

void DecodedPictureCache::Trim() {
  // The picture just added stays even alone over the budget: its caller holds it anyway.
  while (held_ > budget_ && usedOrder_.size() > 1) Forget(entries_.find(usedOrder_.back()));
}

}  // namespace PictureQuiz
