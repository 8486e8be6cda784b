/*
 * Pins down how the log sink records and reports entries. Write stores the text, level and the
 * time its caller passes in, then calls the one listener before returning, and that listener may
 * itself call Write or Clear on the same sink.
 */
#include "engine/core/log_sink.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/concat.hpp"

namespace engine {
namespace {

TEST(LogSink, KeepsEntriesInOrderWithTimeLevelAndText) {
  LogSink sink;
  sink.Write(LogLevel::Info, "booted", 0.0);
  sink.Write(LogLevel::Warning, "slow frame", 1.5);
  sink.Write(LogLevel::Error, "missing sprite", 2.25);

  const auto& entries = sink.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "booted");
  EXPECT_EQ(entries[1].level, LogLevel::Warning);
  EXPECT_DOUBLE_EQ(entries[1].time, 1.5);
  EXPECT_EQ(entries[2].level, LogLevel::Error);
  EXPECT_EQ(entries[2].text, "missing sprite");
}

TEST(LogSink, ListenerSeesEachEntryAfterItIsRecorded) {
  LogSink sink;
  std::vector<std::string> heard;
  sink.SetListener([&](const LogEntry& entry) {
    // The entry is already stored when the listener runs: on "one" nothing has been heard yet and
    // the sink holds 1.
    EXPECT_EQ(sink.Entries().size(), heard.size() + 1);
    heard.push_back(entry.text);
  });
  sink.Write(LogLevel::Info, "one", 0.0);
  sink.Write(LogLevel::Error, "two", 0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));

  sink.SetListener(nullptr);
  sink.Write(LogLevel::Info, "unheard", 1.0);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(sink.Entries().size(), 3u);
}

TEST(LogSink, ListenerMayLogAgainOrClear) {
  LogSink sink;
  std::string lastHeard;
  sink.SetListener([&](const LogEntry& entry) {
    // The nested entry is Info, so it calls the listener once more and the recursion ends there.
    // Twenty errors therefore leave 40 entries.
    if (entry.level == LogLevel::Error) sink.Write(LogLevel::Info, "after " + entry.text, entry.time);
    if (entry.text == "reset") sink.Clear();
    // Reads the entry after the sink has grown or been emptied, so the reference handed to a
    // listener must stay valid through both.
    lastHeard = entry.text;
  });

  for (int i = 0; i < 20; ++i) sink.Write(LogLevel::Error, Concat("e", std::to_string(i)), i);
  EXPECT_EQ(sink.Entries().size(), 40u);
  EXPECT_EQ(sink.Entries().back().text, "after e19");

  sink.Write(LogLevel::Info, "reset", 30.0);
  EXPECT_EQ(lastHeard, "reset");
  EXPECT_TRUE(sink.Entries().empty());
}

TEST(LogSink, ClearForgetsEntries) {
  LogSink sink;
  sink.Write(LogLevel::Info, "a", 0.0);
  sink.Clear();
  EXPECT_TRUE(sink.Entries().empty());
  sink.Write(LogLevel::Info, "b", 1.0);
  ASSERT_EQ(sink.Entries().size(), 1u);
  EXPECT_EQ(sink.Entries()[0].text, "b");
}

TEST(LogSink, LevelNames) {
  EXPECT_EQ(LevelName(LogLevel::Info), "log");
  EXPECT_EQ(LevelName(LogLevel::Warning), "warn");
  EXPECT_EQ(LevelName(LogLevel::Error), "error");
}

}  // namespace
}  // namespace engine
