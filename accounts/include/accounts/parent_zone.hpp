#pragma once
// The four report panels of the parents' zone. The vehicle panel fetches its report at start,
// keeps the reported name as the child's "Username" and tracks the zone's visits.
#include "accounts/report_panel.hpp"

class ParentZone : public ReportPanelOf<ParentZone> {
 public:
  ParentZone()
      : ReportPanelOf({.family = kVehicleReport, .requestsAtStart = true, .keepsUsername = true, .tracksVisits = true}) {}
  static void Describe(engine::ClassBuilder<ParentZone>& c) { DescribePanel(c, "ParentZone"); }
};

class ParentZoneActivity : public ReportPanelOf<ParentZoneActivity> {
 public:
  ParentZoneActivity() : ReportPanelOf({.family = kActivityReport}) {}
  static void Describe(engine::ClassBuilder<ParentZoneActivity>& c) { DescribePanel(c, "ParentZoneActivity"); }
};

class ParentZoneAnimals : public ReportPanelOf<ParentZoneAnimals> {
 public:
  ParentZoneAnimals() : ReportPanelOf({.family = kAnimalReport}) {}
  static void Describe(engine::ClassBuilder<ParentZoneAnimals>& c) { DescribePanel(c, "ParentZoneAnimals"); }
};

class ParentZoneMonument : public ReportPanelOf<ParentZoneMonument> {
 public:
  ParentZoneMonument() : ReportPanelOf({.family = kMonumentReport}) {}
  static void Describe(engine::ClassBuilder<ParentZoneMonument>& c) { DescribePanel(c, "ParentZoneMonument"); }
};
