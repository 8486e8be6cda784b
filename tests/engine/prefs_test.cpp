/*
 * Exercises a store of int, float and string values kept as JSON in one file. Load names the file
 * and reads it, the setters change memory only, Save hands the contents to a write that goes on
 * after it returns, and Flush waits for that write and reports whether it worked. Loading a file
 * waits for writes to it that are still pending, so many tests check a save by loading a second
 * store without a flush. Others look at raw bytes, file marks or the folder's names to see how the
 * file was replaced.
 */
#include "engine/core/prefs.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are there for whoever opens the file next.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Each test gets its own empty folder, removed afterwards.
class PrefsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The name of a parameterised test contains a slash, as in "Test/Empty", which would otherwise
    // become a nested folder. The process id in the path keeps test processes running side by side
    // apart.
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("jubble_prefs_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Sorted because a directory is listed in no fixed order. Comparing the full list also reveals
  // temporary files left behind.
  std::vector<std::string> NamesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefsFolder, EveryTypeSurvivesSaveAndLoadExactly) {
  const std::vector<int> ints = {0, -1, 42, INT_MIN, INT_MAX};
  // Covers the edges of the format: the smallest subnormal (1e-45f), 16777215, which needs all 24
  // significant bits, a signed zero, and the infinities, for which JSON has no number.
  const std::vector<float> floats = {0.1f,    0.5f,    2.f,     1.f / 3.f, -0.f,  FLT_MAX, -FLT_MAX, FLT_MIN,
                                     1e-45f, 16777215.f, 3.14159274f, INFINITY, -INFINITY,
                                     // Its shortest decimal, read as a double, rounds to a different float.
                                     std::bit_cast<float>(0x15ae43fdu)};
  // The explicit length of 10 keeps the part after the zero byte; building from the plain literal
  // would stop at "nul".
  const std::vector<std::string> strings = {"", "plain", "say \"hi\"", "line one\nline two", "a=b=c",
                                            "नमस्ते", std::string("nul\0inside", 10), "back\\slash"};
  Prefs written;
  ASSERT_EQ(written.Load(file_), std::nullopt);
  for (std::size_t i = 0; i < ints.size(); ++i) written.SetInt("int " + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) written.SetFloat("float=" + std::to_string(i), floats[i]);
  // Keys get quotes, line breaks and equals signs too, since they need the same escaping as
  // values.
  for (std::size_t i = 0; i < strings.size(); ++i) written.SetString("\"str\"\n" + std::to_string(i), strings[i]);
  written.SetString("", "empty key");
  written.SetString("ключ", "value");
  // Kept out of the list above because it is checked with isnan, not by its bits.
  written.SetFloat("not a number", std::nanf(""));
  ASSERT_TRUE(written.Save());

  Prefs read;
  ASSERT_EQ(read.Load(file_), std::nullopt);
  ASSERT_EQ(read.Entries().size(), written.Entries().size());
  // The fallbacks 7 and "?" are not among the values written, so a lost key cannot pass for a
  // correct one.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(read.GetInt("int " + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float got = read.GetFloat("float=" + std::to_string(i), 7.f);
    // Compares bits because -0.f == 0.f holds, and a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i])) << "float " << floats[i];
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(read.GetString("\"str\"\n" + std::to_string(i), "?"), strings[i]);
  }
  EXPECT_EQ(read.GetString(""), "empty key");
  EXPECT_EQ(read.GetString("ключ"), "value");
  EXPECT_TRUE(std::isnan(read.GetFloat("not a number")));
}

TEST_F(PrefsFolder, MissingFileIsAnEmptyStoreAndSaveCreatesIt) {
  Prefs prefs;
  // No file is a normal first start and gives no warning, unlike a file that exists but is empty.
  EXPECT_EQ(prefs.Load(file_), std::nullopt);
  EXPECT_TRUE(prefs.Entries().empty());
  prefs.SetInt("level", 3);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"prefs.json"});

  // The first save created the file; this one has to replace an existing one, and again leave
  // nothing beside it.
  prefs.SetInt("level", 4);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"prefs.json"});
  Prefs again;
  ASSERT_EQ(again.Load(file_), std::nullopt);
  EXPECT_EQ(again.GetInt("level"), 4);
}

TEST(Prefs, SettingReplacesAnyTypeAndOtherTypesReadAsFallback) {
  Prefs prefs;
  prefs.SetInt("k", 3);
  EXPECT_EQ(prefs.GetInt("k", 9), 3);
  // A key holds one value of one type and reading never converts: the int 3 asked for as a float
  // gives the fallback 9.
  EXPECT_EQ(prefs.GetFloat("k", 9.f), 9.f);
  EXPECT_EQ(prefs.GetString("k", "x"), "x");

  prefs.SetString("k", "three");
  EXPECT_EQ(prefs.GetInt("k", 9), 9);
  EXPECT_EQ(prefs.GetString("k"), "three");

  prefs.SetFloat("k", 0.25f);
  EXPECT_EQ(prefs.GetFloat("k"), 0.25f);
  EXPECT_EQ(prefs.GetString("k", "x"), "x");
  EXPECT_EQ(prefs.Entries().size(), 1u);

  EXPECT_EQ(prefs.GetInt("absent", -5), -5);
  EXPECT_FALSE(prefs.HasKey("absent"));
}

TEST(Prefs, DeletingKeys) {
  Prefs prefs;
  prefs.SetInt("b", 1);
  prefs.SetString("a", "x");
  prefs.SetFloat("c", 1.f);
  prefs.DeleteKey("b");
  // Deleting an absent key is allowed and leaves the other entries as they were.
  prefs.DeleteKey("never there");
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_TRUE(prefs.HasKey("a"));
  ASSERT_EQ(prefs.Entries().size(), 2u);
  EXPECT_EQ(prefs.Entries().begin()->first, "a");
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Entries().empty());
}

TEST(Prefs, TextOfValues) {
  // Floats print as a short decimal that still names them, so 0.1f is "0.1" and 2.f is "2".
  // Strings come out bare, without quotes or escapes.
  const std::vector<std::pair<PrefValue, std::string>> cases = {
      {7, "7"},       {-12, "-12"}, {0.5f, "0.5"},           {2.f, "2"},
      {1.25f, "1.25"}, {0.1f, "0.1"}, {std::string("a=b \"c\""), "a=b \"c\""}, {std::string(""), ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Prefs::TextOf(value), text);
}

struct DamagedCase {
  const char* name;
  std::string bytes;
};

// Keeps test names free of a byte dump that changes from run to run.
void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedPrefs : public PrefsFolder, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPrefs, IsSetAsideWholeAndTheStoreStartsEmpty) {
  const std::string bytes = GetParam().bytes;
  WriteBytes(file_, bytes);
  const fs::path aside = file_.string() + ".damaged";

  Prefs prefs;
  const auto warning = prefs.Load(file_);
  ASSERT_TRUE(warning.has_value());
  // The warning has to name both the file and where its contents went, so that they can be found
  // again.
  EXPECT_NE(warning->find(file_.string()), std::string::npos) << *warning;
  EXPECT_NE(warning->find(aside.string()), std::string::npos) << *warning;
  EXPECT_TRUE(prefs.Entries().empty());
  // The damaged file is moved, not copied, which leaves its old path free for the next save.
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_EQ(ReadBytes(aside), bytes);

  prefs.SetInt("fresh", 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(ReadBytes(aside), bytes);
  Prefs reloaded;
  EXPECT_EQ(reloaded.Load(file_), std::nullopt);
  EXPECT_EQ(reloaded.GetInt("fresh"), 1);
}

// One unacceptable entry condemns the whole file, even beside good ones. The limits are those of
// the C++ types: 3000000000 is above INT_MAX, 2147483647, and 1e300 is above FLT_MAX, about
// 3.4e38. The byte 0xff never occurs in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedPrefs,
    ::testing::Values(DamagedCase{"Empty", ""},
                      DamagedCase{"Truncated", R"({"volume": {"float": 0.5}, "name": {"str)"},
                      DamagedCase{"Array", R"([{"int": 1}])"},
                      DamagedCase{"BareValue", R"({"volume": 0.5})"},
                      DamagedCase{"UnknownType", R"({"on": {"bool": true}})"},
                      DamagedCase{"TwoTypes", R"({"n": {"int": 1, "float": 2}})"},
                      DamagedCase{"StringAsInt", R"({"n": {"int": "1"}})"},
                      DamagedCase{"FractionAsInt", R"({"n": {"int": 1.5}})"},
                      DamagedCase{"IntTooBig", R"({"n": {"int": 3000000000}})"},
                      DamagedCase{"IntTooSmall", R"({"n": {"int": -3000000000}})"},
                      DamagedCase{"FloatTooBig", R"({"x": {"float": 1e300}})"},
                      DamagedCase{"NumberAsString", R"({"s": {"string": 5}})"},
                      DamagedCase{"OneBadAmongGood", R"({"a": {"int": 1}, "b": {"int": null}})"},
                      DamagedCase{"NotUtf8", "{\"\xff\": {\"int\": 1}}"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsFolder, ASecondDamagedFileDoesNotReplaceTheFirst) {
  // The first file set aside takes the plain suffix and later ones count from 2, so no earlier
  // copy is overwritten.
  const std::vector<std::string> garbage = {"first {", "second [", "third"};
  for (const auto& bytes : garbage) {
    WriteBytes(file_, bytes);
    Prefs prefs;
    ASSERT_TRUE(prefs.Load(file_).has_value());
  }
  EXPECT_EQ(ReadBytes(file_.string() + ".damaged"), "first {");
  EXPECT_EQ(ReadBytes(file_.string() + ".damaged.2"), "second [");
  EXPECT_EQ(ReadBytes(file_.string() + ".damaged.3"), "third");
}

// The write happens after the save returns: the flush tells of the failure, and so does the next save.
TEST_F(PrefsFolder, SaveFailsWhenTheFolderCannotHoldTheFile) {
  WriteBytes(dir_ / "plain file", "x");
  // Two ways for the parent to be unusable: it does not exist, or it is an ordinary file.
  const std::vector<fs::path> unwritable = {dir_ / "missing" / "prefs.json", dir_ / "plain file" / "prefs.json"};
  for (const auto& target : unwritable) {
    Prefs prefs;
    // A path that cannot be reached loads like a missing file, so the trouble first shows when
    // writing.
    EXPECT_EQ(prefs.Load(target), std::nullopt) << target;
    prefs.SetInt("level", 2);
    // The result is ignored, as the write may or may not have failed by the time this returns.
    // Only the flush gives a settled answer.
    prefs.Save();
    EXPECT_FALSE(prefs.Flush()) << target;
    // Reports the earlier failure and tries the write once more, which is why the flush after it
    // fails as well.
    EXPECT_FALSE(prefs.Save()) << target;
    EXPECT_FALSE(prefs.Flush()) << target;
  }
  // Saving does not create missing parent folders.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_EQ(ReadBytes(dir_ / "plain file"), "x");
}

// Holds the process's file size limit low, so writes fail the way they do on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit is lowered: an unprivileged process may raise that again up to the hard
    // one, but could not undo a lowered hard limit.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler when it dies, while the first object still
  // relies on them.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(PrefsFolder, ASaveThatCannotFinishKeepsTheOldFileAndLeavesNoTemporary) {
  Prefs prefs;
  ASSERT_EQ(prefs.Load(file_), std::nullopt);
  prefs.SetString("name", "old");
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.Flush());
  const std::string oldBytes = ReadBytes(file_);

  prefs.SetString("name", std::string(4096, 'n'));
  bool written = true;
  {
    // Room for the old contents and 16 bytes more, far less than the 4096 letters now in the
    // store, so the write stops part way.
    const FileSizeLimit limit(oldBytes.size() + 16);
    prefs.Save();
    // The flush has to happen inside this block; otherwise the write could run after the limit is
    // lifted and succeed.
    written = prefs.Flush();
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(file_), oldBytes);
  EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"prefs.json"});

  EXPECT_FALSE(prefs.Save()) << "the failed write is reported, and written again";
  EXPECT_TRUE(prefs.Flush());
  Prefs reloaded;
  ASSERT_EQ(reloaded.Load(file_), std::nullopt);
  EXPECT_EQ(reloaded.GetString("name").size(), 4096u);
}

// Each write replaces the file by a new one, so a file with the same inode and time was not written.
struct FileMark {
  ino_t inode = 0;
  timespec modified{};
  bool operator==(const FileMark& o) const {
    return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

// A missing file gives the all-zero mark, which differs from that of an existing file.
FileMark MarkOf(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};
  return {info.st_ino, info.st_mtim};
}

TEST_F(PrefsFolder, ASaveThatChangesNothingWritesNothing) {
  struct Case {
    std::string label;
    std::function<void(Prefs&)> change;
    bool written;
  };
  // The last field says whether the save must write. Equality is strict: the int 3 and the float 3
  // differ, and so do 0 and -0, although == calls the zeros equal.
  const std::vector<Case> cases = {
      {"nothing", [](Prefs&) {}, false},
      {"the same values again",
       [](Prefs& p) {
         p.SetInt("level", 3);
         p.SetFloat("volume", 0.5f);
         p.SetString("name", "Asha");
       },
       false},
      {"a key that is not there deleted", [](Prefs& p) { p.DeleteKey("other"); }, false},
      {"a new value", [](Prefs& p) { p.SetInt("level", 4); }, true},
      {"the same number as another type", [](Prefs& p) { p.SetFloat("level", 3); }, true},
      {"minus zero for zero", [](Prefs& p) { p.SetFloat("zero", -0.f); }, true},
      {"a new key", [](Prefs& p) { p.SetString("city", "Pune"); }, true},
      {"a key deleted", [](Prefs& p) { p.DeleteKey("name"); }, true},
      {"everything deleted", [](Prefs& p) { p.DeleteAll(); }, true},
      {"the file removed meanwhile", [this](Prefs&) { fs::remove(file_); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(file_);
    Prefs first;
    ASSERT_EQ(first.Load(file_), std::nullopt);
    first.SetInt("level", 3);
    first.SetFloat("volume", 0.5f);
    first.SetFloat("zero", 0);
    first.SetString("name", "Asha");
    ASSERT_TRUE(first.Save());

    // A second store, so that what it knows of the file comes from loading it and not from having
    // written it.
    Prefs prefs;
    ASSERT_EQ(prefs.Load(file_), std::nullopt);
    // Taken before the change, since one case removes the file. There the mark would differ even
    // if nothing were written, and the reread below is what proves the file came back.
    const FileMark before = MarkOf(file_);
    c.change(prefs);
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(!(MarkOf(file_) == before), c.written);
    Prefs reread;
    ASSERT_EQ(reread.Load(file_), std::nullopt);
    EXPECT_EQ(reread.Entries(), prefs.Entries()) << "the file holds what the store holds";
    const FileMark after = MarkOf(file_);
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(prefs.Flush());
    EXPECT_TRUE(MarkOf(file_) == after) << "a second save of the same store writes nothing";
  }
}

// What a store holds after its n-th save in the tests below: a page of text that a torn file
// could not pass off as whole, and the number that names it.
std::string PageOfSave(int n) { return std::string(1 << 16, static_cast<char>('a' + n % 26)) + std::to_string(n); }

void SaveNumber(Prefs& prefs, int n) {
  // Number and page are saved together, so a reader can work out the page from the number and
  // notice a mix of two saves.
  prefs.SetInt("save", n);
  prefs.SetString("page", PageOfSave(n));
  prefs.Save();
}

// A disk that holds the first write until the test lets it go: the temporary file is a pipe, so
// the write waits for a reader, and then cannot be flushed (that write fails; the file stays).
void ReadTheHeldWrite(const fs::path& file) {
  // Opening a pipe for reading waits until the other side opens it for writing, so this meets the
  // held write even if that has not started yet.
  const int fd = ::open((file.string() + ".tmp").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  char buffer[4096];
  // Reads until the writer closes its end. Stopping early could leave the writer stuck on a full
  // pipe or cut its write short.
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
  ::close(fd);
}

TEST_F(PrefsFolder, SavesMadeWhileTheDiskIsBusyCollapseIntoOneWriteAndTheLastOneWins) {
  constexpr int kSaves = 50;
  // The pipe must be in place before the first save, so that the write opens it where it would
  // have made its temporary file.
  ASSERT_EQ(::mkfifo((file_.string() + ".tmp").c_str(), 0600), 0);
  Prefs prefs;
  ASSERT_EQ(prefs.Load(file_), std::nullopt);
  for (int n = 1; n <= kSaves; ++n) SaveNumber(prefs, n);
  ReadTheHeldWrite(file_);
  // Succeeds although the held write failed, because the newest contents were written after it.
  ASSERT_TRUE(prefs.Flush());
  // Of 50 saves the first may be the held one, which fails and is not counted. The others only
  // replace what is waiting, so a single write carries number 50.
  EXPECT_EQ(prefs.FilesWritten(), 1u) << "the saves behind the held one were written one by one";

  Prefs reread;
  ASSERT_EQ(reread.Load(file_), std::nullopt);
  EXPECT_EQ(reread.GetInt("save"), kSaves);
  EXPECT_EQ(reread.GetString("page"), PageOfSave(kSaves));
  EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsFolder, WhatWasSavedIsReadByAnotherStoreAndReachesTheDiskBeforeTheStoreGoes) {
  {
    Prefs prefs;
    ASSERT_EQ(prefs.Load(file_), std::nullopt);
    SaveNumber(prefs, 1);
    // Loaded with no flush in between: the second store has to see the first one's save by itself.
    Prefs other;
    ASSERT_EQ(other.Load(file_), std::nullopt);
    EXPECT_EQ(other.GetInt("save"), 1) << "a load waits for the writes of its file";
    SaveNumber(prefs, 2);
    // Set after the last save, so it must not reach the file: a store that goes finishes the
    // writes handed over but does not save by itself.
    prefs.SetInt("unsaved", 1);
  }
  // Reads the bytes directly, because a Load would wait for pending writes and hide a store that
  // went without finishing them.
  const std::string bytes = ReadBytes(file_);
  EXPECT_NE(bytes.find(PageOfSave(2)), std::string::npos);
  EXPECT_EQ(bytes.find("unsaved"), std::string::npos);
}

// A process stopped dead (the phone's battery, the system's kill) while its saves are on their way
// to the disk: the file is whole, either the one before or one that a save handed over.
struct StopCase {
  const char* name;
  int saves;
  int microsecondsBeforeTheStop;
};

TEST(PrefsStop, AProcessKilledAfterItsSavesLeavesAWholeFile) {
  // In this style the child starts the test program afresh instead of continuing from a fork, so
  // it has another process id and would work out another folder name. The environment variable
  // hands it the parent's.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The killed process runs this test again from the top: it must find the same folder.
  constexpr const char* kFolderVariable = "JUBBLE_PREFS_STOP_FOLDER";
  const char* inherited = std::getenv(kFolderVariable);
  const fs::path dir = inherited ? fs::path(inherited) : fs::temp_directory_path() / ("jubble_prefs_stop_" + std::to_string(::getpid()));
  // Only the parent empties the folder; the child works in the one it was given.
  if (!inherited) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    ::setenv(kFolderVariable, dir.c_str(), 1);
  }
  const fs::path file = dir / "prefs.json";
  const std::vector<StopCase> cases = {
      {"one save, stopped at once", 1, 0},       {"one save, stopped during its write", 1, 2000},
      {"one save, stopped later", 1, 50000},     {"a save each frame, stopped at once", 10, 0},
      {"a save each frame, stopped during them", 10, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file);
    {
      // The block ends this store and with it the pending write, so save 0 is on disk before the
      // process that gets killed starts.
      Prefs before;
      ASSERT_EQ(before.Load(file), std::nullopt);
      SaveNumber(before, 0);
    }
    // SIGKILL runs no destructors, so nothing completes the pending writes. If the load gives a
    // warning, the child exits with code 3 instead, which is not the expected signal and fails the
    // test.
    EXPECT_EXIT(
        {
          Prefs prefs;
          if (prefs.Load(file)) std::_Exit(3);
          for (int n = 1; n <= c.saves; ++n) SaveNumber(prefs, n);
          std::this_thread::sleep_for(std::chrono::microseconds(c.microsecondsBeforeTheStop));
          std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    Prefs after;
    ASSERT_EQ(after.Load(file), std::nullopt) << "the file was torn";
    // Number 0 means the kill came before any new save landed; up to c.saves, any later one is
    // acceptable. The fallback -1 lies outside that range, so a missing number fails.
    const int n = after.GetInt("save", -1);
    EXPECT_TRUE(n >= 0 && n <= c.saves) << n;
    // The page must belong to the number found: for 3 that is 65536 times 'd' followed by "3".
    EXPECT_EQ(after.GetString("page"), PageOfSave(n));
  }
  if (!inherited) {
    ::unsetenv(kFolderVariable);
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace engine
