#pragma once
// The five animal zone menus: each class is its catalog row on the zone menu machinery,
// with its own live instance and object name.
#include <string>
#include <string_view>

#include "engine/static.hpp"
#include "zones/zone_menu.hpp"

class WildAnimalsV1 : public zones::ZoneMenu<WildAnimalsV1> {
 public:
  static constexpr std::string_view kClassName = "WildAnimalsV1";
  inline static engine::Static<engine::Ref<WildAnimalsV1>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<WildAnimalsV1>& c) { DescribeZone(c); }
};

class WildAnimalsV2 : public zones::ZoneMenu<WildAnimalsV2> {
 public:
  static constexpr std::string_view kClassName = "WildAnimalsV2";
  inline static engine::Static<engine::Ref<WildAnimalsV2>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<WildAnimalsV2>& c) { DescribeZone(c); }
};

class WaterAnimals : public zones::ZoneMenu<WaterAnimals> {
 public:
  static constexpr std::string_view kClassName = "WaterAnimals";
  inline static engine::Static<engine::Ref<WaterAnimals>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<WaterAnimals>& c) { DescribeZone(c); }
};

class BirdsManager : public zones::ZoneMenu<BirdsManager> {
 public:
  static constexpr std::string_view kClassName = "BirdsManager";
  inline static engine::Static<engine::Ref<BirdsManager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<BirdsManager>& c) { DescribeZone(c); }
};

class CommonAnimals : public zones::ZoneMenu<CommonAnimals> {
 public:
  static constexpr std::string_view kClassName = "CommonAnimals";
  inline static engine::Static<engine::Ref<CommonAnimals>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<CommonAnimals>& c) { DescribeZone(c); }
};
