#pragma once
// The tracking senders of the zone menus: each bound operation sends one tracking event or one
// duration record with the ids of its zone and kind of action. The operations are rows of a
// constant table, bound by name, so the scenes call them as "SendUniClick", "SendAirVideoEnd"...
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.hpp"

class SendTrackingData : public engine::Script<SendTrackingData> {
 public:
  enum class Zone { Dino, Universe, Community, Air, Water, Land };
  enum class Kind { Item, Game, Video, Colouring, Quiz, TestYourSkills };
  struct Click {
    std::string_view operation;  // empty when the zone tracks no such kind
    bool takesIndex;             // items and colouring pages pass their number
  };
  // What a control calls when the child starts that kind of action in that zone.
  static Click ClickFor(Zone zone, Kind kind);

  int eid = 0;  // the event id of the download clicks, set by the scene

  void SetIndexNumber(int index);
  void SetEventNumber(int eventID);
  // Every zone's "Send<Zone>ClickDownload" is this one operation.
  void SendClickDownload();

  static void Describe(engine::ClassBuilder<SendTrackingData>& c);

 private:
  template <std::size_t Row>
  void ItemClickRow(int index);
  template <std::size_t Row>
  void FixedClickRow();
  template <std::size_t Row>
  void EndRow();
  template <std::size_t... Rows>
  static void BindSenders(engine::ClassBuilder<SendTrackingData>& c, std::index_sequence<Rows...>);
  template <std::size_t Row>
  static void BindSender(engine::ClassBuilder<SendTrackingData>& c);
};
