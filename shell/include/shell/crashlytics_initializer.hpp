#pragma once
// Starts the crash-report service. Its dependency check answers on a worker thread, which only
// sets the ready flag or writes a log line.
#include <atomic>
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class CrashlyticsInitializer : public engine::Script<CrashlyticsInitializer> {
 public:
  inline static engine::Static<engine::Ref<CrashlyticsInitializer>> instance;

  void Awake() override;
  // True once the crash-report service is ready; safe to read while the check is running.
  bool isInitialized() const { return initialized_->load(); }

  static void Describe(engine::ClassBuilder<CrashlyticsInitializer>& c) { c.Name("CrashlyticsInitializer"); }

 private:
  std::shared_ptr<std::atomic<bool>> initialized_ = std::make_shared<std::atomic<bool>>(false);
};

class CrashlyticsInitializerTest : public engine::Script<CrashlyticsInitializerTest> {
 public:
  // Raises an error on purpose, to see a report arrive.
  void TestCrash();

  static void Describe(engine::ClassBuilder<CrashlyticsInitializerTest>& c) {
    c.Name("CrashlyticsInitializerTest").Method("TestCrash", &CrashlyticsInitializerTest::TestCrash);
  }
};
