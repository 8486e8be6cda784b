/*
 * Callers pass only an activity id and an event id; the times of a timed activity are kept in the
 * object between calls. There is a single set of start and end fields, so one activity can be
 * timed at a time. The private routines then build the form for each kind of record and share one
 * posting routine.
 */
#pragma once
// The app's own usage tracking: single events, timed activities and one usage-session record per
// run, each posted to the tracking API as a fire-and-forget routine.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/web/web_request.hpp"

class DataTracking : public engine::Script<DataTracking> {
 public:
  static constexpr int kExecutionOrder = -150;  // after UserManager, see shell/stage_manager.hpp

  inline static engine::Static<engine::Ref<DataTracking>> instance;

  std::string startTime, endTime;
  double startStamp = 0, endStamp = 0;
  std::string timeDiff;
  std::string startSession;
  double startTS = 0, endTS = 0, diff = 0;
  double pauseTS = 0, unpauseTS = 0;
  float pauseDiff = 0;
  bool newSess = false;
  std::string prev = "PreviousSession", strt = "StartTime", end = "EndTime", dur = "Duration";
  std::string event_URL, timeevent_URL, session_URL;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void SendData(int aid, int eid);
  void setStartTime();
  void setEndTime();
  void SendTimeData(int aid, int eid);
  void StartTimeTrack();

  static std::string CurrentTime();
  // A double is needed here: near 1.7 billion seconds a float moves in steps of 128, too coarse
  // for a duration.
  static double SecondsSince1970();

  static void Describe(engine::ClassBuilder<DataTracking>& c) {
    c.Name("DataTracking")
        .Order(kExecutionOrder)
        .Method("SendData", &DataTracking::SendData)
        .Method("setStartTime", &DataTracking::setStartTime)
        .Method("setEndTime", &DataTracking::setEndTime)
        .Method("SendTimeData", &DataTracking::SendTimeData)
        .Method("StartTimeTrack", &DataTracking::StartTimeTrack);
  }

 private:
  engine::Routine EventPost(int aid, int eid);
  engine::Routine DurationPost(int aid, int eid);
  engine::Routine SessionPost();
  // Endpoint and form are taken by value so that the routine keeps its own data while it waits for
  // the request, after its caller has returned.
  engine::Routine Post(std::string endpoint, engine::FormFields form);
  std::string UserId() const;
};
