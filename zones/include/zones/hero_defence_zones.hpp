#pragma once
// The community-heroes and the three defence zone menus: each class is its catalog row on the
// zone menu machinery; their SendData reports the item.
#include <string_view>

#include "zones/zone_menu.hpp"

class CommunityHerosManager : public zones::ZoneMenu<CommunityHerosManager> {
 public:
  static constexpr std::string_view kClassName = "CommunityHerosManager";
};

class AirDefenceManager : public zones::ZoneMenu<AirDefenceManager> {
 public:
  static constexpr std::string_view kClassName = "AirDefenceManager";
};

class LandDefenceManager : public zones::ZoneMenu<LandDefenceManager> {
 public:
  static constexpr std::string_view kClassName = "LandDefenceManager";
};

class WaterDefenceManager : public zones::ZoneMenu<WaterDefenceManager> {
 public:
  static constexpr std::string_view kClassName = "WaterDefenceManager";
};
