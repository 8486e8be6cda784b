#pragma once
// What the four report panels of the parents' zone share: fetching their report, the child's name
// and total time above the sections, one row of three cells per item, and opening and closing the
// parents' zone. A panel class differs only in its Traits.
#include <string>
#include <vector>

#include "accounts/parents_report_items.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

struct BackendReply;

class ReportPanel : public engine::Behaviour {
 public:
  // An item's row and its cells: `<key>_first_open_date_text`, `<key>_no_of_times_text`,
  // `<key>_sum_of_duration_text`.
  struct ItemRow {
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::Text> firstOpenDate, noOfTimes, sumOfDuration;
  };

  engine::Ref<engine::Text> username, timeSpend;
  engine::Ref<engine::GameObject> parentZonePanel, menuButtons, loading;
  std::vector<ItemRow> items;  // one per item of family(), in its order

  void LoadData();
  engine::Routine SubmitDetails();
  void ParentZoneOpen();
  void ParentZoneClose();

  const ReportFamily& family() const { return traits_.family; }

 protected:
  struct Traits {
    const ReportFamily& family;
    bool requestsAtStart = false;  // fetches its report as soon as it starts
    bool keepsUsername = false;    // stores the reported name under "Username"
    bool tracksVisits = false;     // tracks the opening of the parents' zone and the time spent in it
  };
  explicit ReportPanel(Traits traits) : traits_(traits) {}
  void Started();

 private:
  // False when the reply cannot fill the item's row: the fill ends there.
  bool Fill(const BackendReply& reply, const ReportItem& item, ItemRow& row);
  std::string Who() const { return Class().name; }

  Traits traits_;
};

// A report panel class of its own, with its own live instance `ins`.
template <class T>
class ReportPanelOf : public ReportPanel {
 public:
  inline static engine::Static<engine::Ref<T>> ins;

  const engine::ClassInfo& Class() const override { return engine::ClassOf<T>(); }
  void Start() override {
    ins = engine::Ref<T>(static_cast<T&>(*this));
    Started();
  }

 protected:
  using ReportPanel::ReportPanel;
  static void DescribePanel(engine::ClassBuilder<T>& c, std::string name) {
    using Operation = void (T::*)();
    c.Name(std::move(name))
        .Method("LoadData", static_cast<Operation>(&ReportPanel::LoadData))
        .Method("ParentZoneOpen", static_cast<Operation>(&ReportPanel::ParentZoneOpen))
        .Method("ParentZoneClose", static_cast<Operation>(&ReportPanel::ParentZoneClose));
  }
};
