#pragma once
// The two Indian monument zone menus: each class is its catalog row on the zone menu
// machinery.
#include <string_view>

#include "zones/zone_menu.hpp"

class MonumentV1Manager : public zones::ZoneMenu<MonumentV1Manager> {
 public:
  static constexpr std::string_view kClassName = "MonumentV1Manager";
};

class MonumentV2Manager : public zones::ZoneMenu<MonumentV2Manager> {
 public:
  static constexpr std::string_view kClassName = "MonumentV2Manager";
};
