#pragma once
// Decoded built-in pictures, kept so that redrawing a screen does not decode the same PNGs again.
// An entry is served only while its path still holds the asset it was made from (a path
// registered again is decoded afresh), and the least recently used entries go once the pixels
// held pass the budget. Pictures are shared: callers read them and copy before changing pixels.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/media/sprite.hpp"

namespace PictureQuiz {

class DecodedPictureCache {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = 64u << 20;

  explicit DecodedPictureCache(std::size_t budgetBytes = kDefaultBudgetBytes) : budget_(budgetBytes) {}

  // The built-in picture at `path`, decoded at most once per registration; none when missing.
  std::shared_ptr<engine::Sprite> Get(const std::string& path);

  std::size_t heldBytes() const { return held_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t revision;
    std::shared_ptr<engine::Sprite> picture;
    std::size_t bytes;
    std::list<std::string>::iterator used;
  };
  void Forget(std::map<std::string, Entry>::iterator entry);
  void Trim();

  std::size_t budget_;
  std::size_t held_ = 0;
  std::map<std::string, Entry> entries_;
  std::list<std::string> usedOrder_;  // most recently used first
};

}  // namespace PictureQuiz
