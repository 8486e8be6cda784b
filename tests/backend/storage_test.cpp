/*
 * Checks that records written to a database file are still there when another backend opens it,
 * that in-memory backends are separate, and that a file that can't be opened as a database throws.
 * The file tests work in a temporary folder made for each test and removed after it. The last test
 * uses the database class directly, without a backend.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "backend/database.hpp"
#include "backend_fixture.hpp"

namespace backend {
namespace {

namespace fs = std::filesystem;

class StorageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep parallel runs apart; a folder left by an earlier run is
    // cleared before use.
    folder = fs::temp_directory_path() /
             ("jubble-backend-" + std::to_string(getpid()) + "-" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(StorageFileTest, RecordsSurviveReopeningTheSameFile) {
  const std::string file = (folder / "backend.db").string();
  {
    // The scope closes the first backend before the second opens the same file.
    Backend first(file);
    ASSERT_EQ(first.Handle(Post(kCapturePath, EventForm())).status, 200);
    ASSERT_EQ(first.Handle(Post(kDurationPath, DurationForm())).status, 200);
    ASSERT_EQ(first.Handle(Post(kSessionPath, SessionForm())).status, 200);
    ASSERT_EQ(first.Handle(Post(kStatusPath, {{"app_version", "2.0"}})).status, 200);
  }
  Backend second(file);
  ASSERT_EQ(second.Handle(Post(kCapturePath, EventForm())).status, 200);

  // One event comes from the file and one from the second backend, so a reopened file is added to
  // and not started anew.
  EXPECT_EQ(second.Events().size(), 2u);
  EXPECT_EQ(second.Durations().size(), 1u);
  EXPECT_EQ(second.Sessions(), (std::vector<SessionRecord>{{"u-7", "2024-05-01 10:00:00", {}, {}, {}}}));
  // The field left out of the form must come back from the file as absent, not as an empty text.
  EXPECT_EQ(second.StatusChecks(), (std::vector<StatusCheckRecord>{{"2.0", std::nullopt}}));
}

TEST_F(StorageFileTest, InMemoryBackendsShareNothing) {
  Backend first;
  Backend second;
  first.Handle(Post(kCapturePath, EventForm()));
  EXPECT_TRUE(second.Events().empty());
}

TEST_F(StorageFileTest, UnopenableFileIsAClearError) {
  const fs::path missingFolder = folder / "missing" / "backend.db";
  const fs::path notADatabase = folder / "notes.txt";
  {
    std::FILE* out = std::fopen(notADatabase.c_str(), "w");
    std::fputs("these are notes, not a database, and they are long enough to show it", out);
    std::fclose(out);
  }
  // The folder doesn't exist, and opening must not create it.
  EXPECT_THROW(Backend{missingFolder.string()}, DatabaseError);
  EXPECT_THROW(Backend{notADatabase.string()}, DatabaseError);
  // Refusing the notes must leave the file in place.
  EXPECT_TRUE(fs::exists(notADatabase));
}

TEST(Database, BindsValuesAsParametersOfEveryKind) {
  Database database(":memory:");
  database.Execute("CREATE TABLE t (a INTEGER, b TEXT, c TEXT)");
  // The quote in x'y would end an SQL literal if the value were pasted in, and monostate is stored
  // as NULL, read back below as no text.
  database.Execute("INSERT INTO t VALUES (?, ?, ?)", {std::int64_t{-5}, std::string("x'y"), std::monostate{}});
  std::vector<Row> rows = database.Query("SELECT a, b, c FROM t WHERE b = ?", {std::string("x'y")});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(IntegerOf(rows[0][0]), -5);
  EXPECT_EQ(TextOf(rows[0][1]), "x'y");
  EXPECT_EQ(OptionalTextOf(rows[0][2]), std::nullopt);
  EXPECT_THROW(database.Execute("INSERT INTO nowhere VALUES (1)"), DatabaseError);
}

}  // namespace
}  // namespace backend
