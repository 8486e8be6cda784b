#pragma once
// The community-heroes and the three defence zone menus: each class is its catalog row on the
// zone menu machinery, with its own live instance and object name; their SendData reports the item.
#include <string>
#include <string_view>

#include "engine/static.hpp"
#include "zones/zone_menu.hpp"

class CommunityHerosManager : public zones::ZoneMenu<CommunityHerosManager> {
 public:
  static constexpr std::string_view kClassName = "CommunityHerosManager";
  inline static engine::Static<engine::Ref<CommunityHerosManager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<CommunityHerosManager>& c) { DescribeZone(c); }
};

class AirDefenceManager : public zones::ZoneMenu<AirDefenceManager> {
 public:
  static constexpr std::string_view kClassName = "AirDefenceManager";
  inline static engine::Static<engine::Ref<AirDefenceManager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<AirDefenceManager>& c) { DescribeZone(c); }
};

class LandDefenceManager : public zones::ZoneMenu<LandDefenceManager> {
 public:
  static constexpr std::string_view kClassName = "LandDefenceManager";
  inline static engine::Static<engine::Ref<LandDefenceManager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<LandDefenceManager>& c) { DescribeZone(c); }
};

class WaterDefenceManager : public zones::ZoneMenu<WaterDefenceManager> {
 public:
  static constexpr std::string_view kClassName = "WaterDefenceManager";
  inline static engine::Static<engine::Ref<WaterDefenceManager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<WaterDefenceManager>& c) { DescribeZone(c); }
};
