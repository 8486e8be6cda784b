/*
 * Recorder turns each lifecycle callback into a "label.Callback" line in one process-wide journal,
 * so a test can compare the order of calls across several objects. Derived classes pass themselves
 * as the template argument and register their name and callable methods in a static Describe.
 * Lines outlive a run, so a test that reads the journal clears it first.
 */
#pragma once
// Small behaviours for engine tests: each writes what happens to it into a shared journal.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/run.hpp"

namespace probe {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

template <class Self>
class Recorder : public engine::Script<Self> {
 public:
  // Read when a line is written, not when the component is added: a scene builder that sets it
  // right after AddComponent already gets its own label on the Awake line.
  std::string label = "p";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { journal().push_back(label + "." + what); }
};

class Early : public Recorder<Early> {
 public:
  static void Describe(engine::ClassBuilder<Early>& c) { c.Name("Early").Order(-10); }
};

class Plain : public Recorder<Plain> {
 public:
  int calls = 0;
  void Ping() { ++calls; }
  int Add(int a, int b) { return a + b; }
  std::string Greet(std::string name, bool loud) { return loud ? "HI " + name : "hi " + name; }
  float Half(float x) { return x / 2; }
  static void Describe(engine::ClassBuilder<Plain>& c) {
    // The braced texts are defaults for the last parameters: Add called with only "2" becomes 2 +
    // 10 = 12.
    c.Name("Plain")
        .Method("Ping", &Plain::Ping)
        .Method("Add", &Plain::Add, {"10"})
        .Method("Greet", &Plain::Greet, {"false"})
        .Method("Half", &Plain::Half);
  }
};

// A build of one scene, "Main", made by `build`.
inline std::shared_ptr<engine::BuildList> OneScene(engine::SceneBuilder build) {
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Main", std::move(build));
  return list;
}

}  // namespace probe
