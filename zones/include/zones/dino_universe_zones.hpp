#pragma once
// The dinosaur and universe zone menus: each class is its catalog row on the zone menu
// machinery. Their LoadObj also serves the painting scenes' switches (switch_ar.hpp).
#include <string_view>

#include "zones/zone_menu.hpp"

class JurassicManager : public zones::ZoneMenu<JurassicManager> {
 public:
  static constexpr std::string_view kClassName = "JurassicManager";
};

class UniverseManager : public zones::ZoneMenu<UniverseManager> {
 public:
  static constexpr std::string_view kClassName = "UniverseManager";
};
