#pragma once
// The dinosaur and universe zone menus: each class is its catalog row on the zone menu
// machinery, with its own live instance and object name. Their LoadObj also serves the painting
// scenes' switches (switch_ar.hpp).
#include <string>
#include <string_view>

#include "engine/static.hpp"
#include "zones/zone_menu.hpp"

class JurassicManager : public zones::ZoneMenu<JurassicManager> {
 public:
  static constexpr std::string_view kClassName = "JurassicManager";
  inline static engine::Static<engine::Ref<JurassicManager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<JurassicManager>& c) { DescribeZone(c); }
};

class UniverseManager : public zones::ZoneMenu<UniverseManager> {
 public:
  static constexpr std::string_view kClassName = "UniverseManager";
  inline static engine::Static<engine::Ref<UniverseManager>> ins;
  inline static engine::Static<std::string> objectName;
  static void Describe(engine::ClassBuilder<UniverseManager>& c) { DescribeZone(c); }
};
