#pragma once
// Wipes the whole preferences store: user id, AR mode, download flags, session and game keys.
#include "engine/core/behaviour.hpp"

class ClearPlayerPrefs : public engine::Script<ClearPlayerPrefs> {
 public:
  void clear();

  static void Describe(engine::ClassBuilder<ClearPlayerPrefs>& c) {
    c.Name("ClearPlayerPrefs").Method("clear", &ClearPlayerPrefs::clear);
  }
};
