/*
 * Reports the start and end of learning activities, with one table row for each pairing of zone
 * and kind. Describe turns every row into two bindable operations, a click that sends the entry
 * and starts the clock, and an end that stops it and sends the duration. For numbered kinds the
 * click leaves its index in the shared stage manager, where the end picks it up again. Download
 * clicks work differently: the scene supplies the event id first, and one common method sends it.
 */
#include "shell/send_tracking_data.hpp"

#include <iterator>
#include <string_view>

#include "shell/data_tracking.hpp"
#include "shell/stage_manager.hpp"

namespace {

using Zone = SendTrackingData::Zone;
using Kind = SendTrackingData::Kind;

// One kind of action of one zone: the operation that starts it and the one that ends it.
struct Sender {
  // Zone and kind together form the lookup key for ClickFor, so a pair should appear only once;
  // the first match wins.
  Zone zone;
  Kind kind;
  std::string_view click;
  int clickEid;
  std::string_view end;
  int endEid;
};

using enum Zone;
using enum Kind;

// The ids mostly run from a zone base b (item b / b+2, game b+3 / b+4 ...), but the air zone
// breaks the run, and the dinosaur zone's names are not all prefixed, so every id is written out.
constexpr Sender kSenders[] = {
    {Dino, Item, "SendDinoClick", 81, "SendEndDuration", 83},
    {Dino, Game, "SendDinoGameClick", 84, "SendDinoGameEnd", 85},
    {Dino, Video, "SendVideoClick", 86, "SendVideoEnd", 87},
    {Dino, Colouring, "SendColoringClicked", 88, "SendColoringEndDuration", 89},
    {Dino, Quiz, "SendQuizClicked", 90, "SendQuizEndDuration", 91},
    {Dino, TestYourSkills, "SendDinoTYSClicked", 92, "SendDinoTYSEndDuration", 93},
    {Universe, Item, "SendUniClick", 94, "SendUniEndDuration", 96},
    {Universe, Game, "SendUniGameClick", 97, "SendUniGameEnd", 98},
    {Universe, Video, "SendUniVideoClick", 99, "SendUniVideoEnd", 100},
    {Universe, Colouring, "SendUniColoringClicked", 101, "SendUniColoringEndDuration", 102},
    {Universe, Quiz, "SendUniQuizClicked", 103, "SendUniQuizEndDuration", 104},
    {Community, Item, "SendCommunityClick", 105, "SendCommunityEndDuration", 107},
    {Community, Game, "SendCommunityGameClick", 108, "SendCommunityGameEnd", 109},
    {Community, Video, "SendCommunityVideoClick", 110, "SendCommunityVideoEnd", 111},
    {Community, Colouring, "SendCommunityColoringClicked", 112, "SendCommunityColoringEndDuration", 113},
    {Community, Quiz, "SendCommunityQuizClicked", 114, "SendCommunityQuizEndDuration", 115},
    {Air, Item, "SendAirClick", 118, "SendAirEndDuration", 120},
    {Air, Game, "SendAirGameClick", 121, "SendAirGameEnd", 122},
    {Air, Video, "SendAirVideoClick", 123, "SendAirVideoEnd", 123},
    {Air, Colouring, "SendAirColoringClicked", 124, "SendAirColoringEndDuration", 125},
    {Air, Quiz, "SendAirQuizClicked", 127, "SendAirQuizEndDuration", 128},
    {Water, Item, "SendWaterClick", 131, "SendWaterEndDuration", 133},
    {Water, Game, "SendWaterGameClick", 134, "SendWaterGameEnd", 135},
    {Water, Video, "SendWaterVideoClick", 136, "SendWaterVideoEnd", 137},
    {Water, Colouring, "SendWaterColoringClicked", 138, "SendWaterColoringEndDuration", 139},
    {Water, Quiz, "SendWaterQuizClicked", 140, "SendWaterQuizEndDuration", 141},
    {Land, Item, "SendLandClick", 144, "SendLandEndDuration", 146},
    {Land, Game, "SendLandGameClick", 147, "SendLandGameEnd", 148},
    {Land, Video, "SendLandVideoClick", 149, "SendLandVideoEnd", 150},
    {Land, Colouring, "SendLandColoringClicked", 151, "SendLandColoringEndDuration", 152},
    {Land, Quiz, "SendLandQuizClicked", 153, "SendLandQuizEndDuration", 154},
};

// All these names lead to the same method. The zone makes no difference to the call, only the
// event number set before it does.
constexpr std::string_view kClickDownloads[] = {
    "SendDinoClickDownload",  "SendUniClickDownload",   "SendCommunityClickDownload",
    "SendAirClickDownload",   "SendWaterClickDownload", "SendLandClickDownload",
};

// Items and colouring pages are numbered by the scene; the other kinds report activity 1.
constexpr bool TakesIndex(Kind kind) { return kind == Item || kind == Colouring; }
// Sent by both the click and the end of unnumbered kinds, so the two records agree without using
// the stage number.
constexpr int kFixedActivity = 1;

DataTracking* Tracking() { return DataTracking::instance->Get(); }
StageManager* Stage() { return StageManager::instance->Get(); }

// Gives 0 without a stage manager, so an item's end then reports 0 even though its click reported
// the real index.
int CurrentStageNo() { return Stage() ? Stage()->stageNo : 0; }

void SetStageNo(int index) {
  if (Stage()) Stage()->stageNo = index;
}

// The clock starts after the entry is sent, and neither happens when tracking is absent.
void StartActivity(int aid, int eid) {
  if (auto* tracking = Tracking()) {
    tracking->SendData(aid, eid);
    tracking->setStartTime();
  }
}

// Stops the clock before sending, so the duration covers the time up to this call.
void EndActivity(int aid, int eid) {
  if (auto* tracking = Tracking()) {
    tracking->setEndTime();
    tracking->SendTimeData(aid, eid);
  }
}

}  // namespace

// Tells a scene builder which operation to bind and whether it expects an index. A pair without a
// row gives an empty name and false, as with TestYourSkills outside the Dino zone.
SendTrackingData::Click SendTrackingData::ClickFor(Zone zone, Kind kind) {
  for (const auto& row : kSenders)
    if (row.zone == zone && row.kind == kind) return {row.click, TakesIndex(kind)};
  return {{}, false};
}

void SendTrackingData::SetIndexNumber(int index) { SetStageNo(index); }

// Must be called before a download click, which sends the id held here; the value stays until it
// is set again.
void SendTrackingData::SetEventNumber(int eventID) { eid = eventID; }

void SendTrackingData::SendClickDownload() { StartActivity(CurrentStageNo(), eid); }

// SendDinoClick with index 5 stores stage 5 and sends (5, 81). SendEndDuration later reads the 5
// back and sends (5, 83), provided no other click or SetIndexNumber has changed the stage number
// in between.
template <std::size_t Row>
void SendTrackingData::ItemClickRow(int index) {
  SetStageNo(index);
  StartActivity(index, kSenders[Row].clickEid);
}

// Leaves the stage number alone, so playing a video or quiz does not disturb the number of the
// item it belongs to.
template <std::size_t Row>
void SendTrackingData::FixedClickRow() {
  StartActivity(kFixedActivity, kSenders[Row].clickEid);
}

// The kind decides where the activity number comes from, and it must be the same choice the click
// made. SendQuizEndDuration therefore sends (1, 91) whatever the current stage is.
template <std::size_t Row>
void SendTrackingData::EndRow() {
  EndActivity(TakesIndex(kSenders[Row].kind) ? CurrentStageNo() : kFixedActivity, kSenders[Row].endEid);
}

template <std::size_t Row>
void SendTrackingData::BindSender(engine::ClassBuilder<SendTrackingData>& c) {
  constexpr Sender row = kSenders[Row];
  // The two click methods have different signatures, one taking an index and one taking nothing,
  // so the choice is made at compile time and only the fitting one is registered.
  if constexpr (TakesIndex(row.kind))
    c.Method(std::string(row.click), &SendTrackingData::ItemClickRow<Row>);
  else
    c.Method(std::string(row.click), &SendTrackingData::FixedClickRow<Row>);
  c.Method(std::string(row.end), &SendTrackingData::EndRow<Row>);
}

// Expands to one BindSender call per row, in table order.
template <std::size_t... Rows>
void SendTrackingData::BindSenders(engine::ClassBuilder<SendTrackingData>& c, std::index_sequence<Rows...>) {
  (BindSender<Rows>(c), ...);
}

void SendTrackingData::Describe(engine::ClassBuilder<SendTrackingData>& c) {
  c.Name("SendTrackingData")
      .Method("SetIndexNumber", &SendTrackingData::SetIndexNumber)
      .Method("SetEventNumber", &SendTrackingData::SetEventNumber);
  for (std::string_view name : kClickDownloads) c.Method(std::string(name), &SendTrackingData::SendClickDownload);
  // The sequence length comes from the table, so adding a row is enough to register both of its
  // operations.
  BindSenders(c, std::make_index_sequence<std::size(kSenders)>{});
}
