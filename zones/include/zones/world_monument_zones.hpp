#pragma once
// The two world monument zone menus: each class is its catalog row on the zone menu
// machinery.
#include <string_view>

#include "zones/zone_menu.hpp"

class WorldMonumentV1Manager : public zones::ZoneMenu<WorldMonumentV1Manager> {
 public:
  static constexpr std::string_view kClassName = "WorldMonumentV1Manager";
};

class WorldMonumentV2Manager : public zones::ZoneMenu<WorldMonumentV2Manager> {
 public:
  static constexpr std::string_view kClassName = "WorldMonumentV2Manager";
};
