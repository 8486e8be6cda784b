#pragma once
// The two world monument zone menus: each class is its catalog row on the zone menu
// machinery, with its own live instance and object name.
#include <string>
#include <string_view>

#include "engine/static.hpp"
#include "zones/zone_menu.hpp"

class WorldMonumentV1Manager : public zones::ZoneMenu<WorldMonumentV1Manager> {
 public:
  static constexpr std::string_view kClassName = "WorldMonumentV1Manager";
  inline static engine::Static<engine::Ref<WorldMonumentV1Manager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<WorldMonumentV1Manager>& c) { DescribeZone(c); }
};

class WorldMonumentV2Manager : public zones::ZoneMenu<WorldMonumentV2Manager> {
 public:
  static constexpr std::string_view kClassName = "WorldMonumentV2Manager";
  inline static engine::Static<engine::Ref<WorldMonumentV2Manager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<WorldMonumentV2Manager>& c) { DescribeZone(c); }
};
