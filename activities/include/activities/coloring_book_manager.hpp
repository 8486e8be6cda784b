#pragma once
// The colouring book's page statics. The zone menus and the activity page list set them just
// before they load a painting scene; the book reads them when it opens there.
#include <string>

#include "engine/core/static.hpp"

class ColoringBookManager {
 public:
  // The page mask to paint; negative: a blank canvas without a mask.
  inline static engine::Static<int> maskTexIndex{-1};
  // The preferences key under which the page's painted canvas is kept.
  inline static engine::Static<std::string> ID{std::string("0")};
};
