/*
 * Turns engine callbacks into log lines, so a test can read the log to see which object a tap
 * reached and in what order. Each override hands a fixed word to Note, which puts the object's
 * name in front and logs it. The collider probe logs the callback's own name, the pointer probe a
 * short word. Neither keeps state, so the log is the only record.
 */
#pragma once
// Behaviours that log what a finger does to their object as "<object> <event>": the tap callbacks
// of its collider (TapLog) and the pointer events it takes (PointerLog).
#include <string>

#include "engine/core/run.hpp"
#include "engine/ui/pointer_events.hpp"

namespace probe {

class TapLog : public engine::Script<TapLog> {
 public:
  static void Describe(engine::ClassBuilder<TapLog>& c) { c.Name("TapLog"); }
  void OnMouseDown() override { Note("OnMouseDown"); }
  void OnMouseDrag() override { Note("OnMouseDrag"); }
  void OnMouseUp() override { Note("OnMouseUp"); }
  void OnMouseUpAsButton() override { Note("OnMouseUpAsButton"); }

 private:
  // A press on an object named "Box" gives the line "Box OnMouseDown".
  void Note(const std::string& what) { engine::Log(gameObject().name + " " + what); }
};

class PointerLog : public engine::Script<PointerLog>,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  static void Describe(engine::ClassBuilder<PointerLog>& c) { c.Name("PointerLog"); }
  void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
  void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
  void OnPointerEnter(const engine::PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const engine::PointerEventData&) override { Note("exit"); }

 private:
  // The same press seen by this probe reads "Box down".
  void Note(const std::string& what) { engine::Log(gameObject().name + " " + what); }
};

}  // namespace probe
