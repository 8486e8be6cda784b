#pragma once
// The five animal zone menus: each class is its catalog row on the zone menu machinery.
#include <string_view>

#include "zones/zone_menu.hpp"

class WildAnimalsV1 : public zones::ZoneMenu<WildAnimalsV1> {
 public:
  static constexpr std::string_view kClassName = "WildAnimalsV1";
};

class WildAnimalsV2 : public zones::ZoneMenu<WildAnimalsV2> {
 public:
  static constexpr std::string_view kClassName = "WildAnimalsV2";
};

class WaterAnimals : public zones::ZoneMenu<WaterAnimals> {
 public:
  static constexpr std::string_view kClassName = "WaterAnimals";
};

class BirdsManager : public zones::ZoneMenu<BirdsManager> {
 public:
  static constexpr std::string_view kClassName = "BirdsManager";
};

class CommonAnimals : public zones::ZoneMenu<CommonAnimals> {
 public:
  static constexpr std::string_view kClassName = "CommonAnimals";
};
