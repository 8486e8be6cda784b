#pragma once
// The two Indian monument zone menus: each class is its catalog row on the zone menu
// machinery, with its own live instance and object name.
#include <string>
#include <string_view>

#include "engine/static.hpp"
#include "zones/zone_menu.hpp"

class MonumentV1Manager : public zones::ZoneMenu<MonumentV1Manager> {
 public:
  static constexpr std::string_view kClassName = "MonumentV1Manager";
  inline static engine::Static<engine::Ref<MonumentV1Manager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<MonumentV1Manager>& c) { DescribeZone(c); }
};

class MonumentV2Manager : public zones::ZoneMenu<MonumentV2Manager> {
 public:
  static constexpr std::string_view kClassName = "MonumentV2Manager";
  inline static engine::Static<engine::Ref<MonumentV2Manager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<MonumentV2Manager>& c) { DescribeZone(c); }
};
