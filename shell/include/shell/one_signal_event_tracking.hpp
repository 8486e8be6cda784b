/*
 * Keeps a set of callable names whose bodies are empty, so calling them in whatever order changes
 * nothing. Scenes reach them through the names bound in Describe, and code through the shared
 * instance.
 */
#pragma once
// The push-tagging hook. Its operations are kept callable for the scenes and callers, and do nothing.
#include <array>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class OneSignalEventTracking : public engine::Script<OneSignalEventTracking> {
 public:
  inline static engine::Static<engine::Ref<OneSignalEventTracking>> instance;

  std::string cur_cohort, prev_cohort, check_next_cohort, chrt;
  int chrt_value = 0;
  // The braces set all seven entries to 0; without them the array would start with indeterminate
  // values.
  std::array<int, 7> tg{};

  void Start() override;

  void InitializeUser() {}
  void SendOSEvent(int /*cohort_value*/) {}
  void SetCurrentCohort() {}
  void SetPrevCohort() {}
  void SetNextCohort() {}
  void SortData() {}
  // The parameter names are commented out because the body ignores them, which avoids
  // unused-parameter warnings while the signature stays the same for callers.
  void SendData(std::string /*cohort*/, int /*val*/) {}
  void FetchTags() {}
  void TagsReceived(std::string /*tags*/) {}

  // A method removed from the class must also leave this list, and its name would then no longer
  // resolve for scenes that call it.
  static void Describe(engine::ClassBuilder<OneSignalEventTracking>& c) {
    c.Name("OneSignalEventTracking")
        .Method("InitializeUser", &OneSignalEventTracking::InitializeUser)
        .Method("SendOSEvent", &OneSignalEventTracking::SendOSEvent)
        .Method("SetCurrentCohort", &OneSignalEventTracking::SetCurrentCohort)
        .Method("SetPrevCohort", &OneSignalEventTracking::SetPrevCohort)
        .Method("SetNextCohort", &OneSignalEventTracking::SetNextCohort)
        .Method("SortData", &OneSignalEventTracking::SortData)
        .Method("SendData", &OneSignalEventTracking::SendData)
        .Method("FetchTags", &OneSignalEventTracking::FetchTags)
        .Method("TagsReceived", &OneSignalEventTracking::TagsReceived);
  }
};
