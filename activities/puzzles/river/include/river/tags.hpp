/*
 * Writes a fixed tag onto the script's own object in Awake, so that trigger handlers comparing
 * tags as strings can tell who entered.
 */
#pragma once
// The tag scripts: each gives its own object the tag the bank regions count by.
#include "engine/core/behaviour.hpp"

namespace River {

template <class T>
class TagScript : public engine::Script<T> {
 public:
  void Awake() override { this->gameObject().tag = T::kTag; }
};

// The class name is also the registered name, through #Class, so renaming a class, ThisisTiger
// with its small i included, changes what it registers under.
#define RIVER_TAG_SCRIPT(Class, Tag)                                                    \
  class Class : public TagScript<Class> {                                               \
   public:                                                                              \
    static constexpr const char* kTag = Tag;                                            \
    static void Describe(engine::ClassBuilder<Class>& c) { c.Name(#Class); }            \
  };

RIVER_TAG_SCRIPT(ThisIsDevil, "Devil")
RIVER_TAG_SCRIPT(ThisIsPriest, "Priest")
RIVER_TAG_SCRIPT(ThisIsCarrot, "Carrot")
RIVER_TAG_SCRIPT(ThisIsGoat, "Goat")
RIVER_TAG_SCRIPT(ThisisTiger, "Tiger")

#undef RIVER_TAG_SCRIPT

}  // namespace River
