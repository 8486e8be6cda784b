/*
 * Checks that ResolveInside joins a relative path to a base folder and yields nothing when the
 * path would lead out of it, by dots or by symlink. SetUp builds a real tree on disk for each test
 * and TearDown removes it.
 */
#include "engine/core/folders.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A data folder with symlinks, beside a folder outside it that must stay out of reach.
class FoldersTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's tree.
    root_ = fs::temp_directory_path() / ("jubble_folders_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    base_ = root_ / "data";
    outside_ = root_ / "outside";
    fs::create_directories(base_ / "AssetData" / "Taj");
    fs::create_directories(outside_);
    fs::create_directory_symlink(outside_, base_ / "escape");
    // A relative target starts from the folder holding the link, here AssetData, so two steps up
    // reach root_ and then "outside".
    fs::create_directory_symlink("../../outside", base_ / "AssetData" / "relative escape");
    fs::create_symlink(root_ / "not yet there", base_ / "dangling");
    fs::create_directory_symlink("AssetData/Taj", base_ / "shortcut");
    fs::create_symlink("loop", base_ / "loop");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_, base_, outside_;
};

TEST_F(FoldersTree, AcceptsPathsThatStayInside) {
  const std::pair<std::string, std::string> cases[] = {
      {"a.txt", "a.txt"},
      {"AssetData/Taj", "AssetData/Taj"},
      {"AssetData/Taj/new/deeper.bin", "AssetData/Taj/new/deeper.bin"},
      {"a/../b", "b"},
      {"./a.txt", "a.txt"},
      {"shortcut/file", "shortcut/file"},
      {"shortcut/../AssetData", "AssetData"},
      {"name with = and \"quotes\"", "name with = and \"quotes\""},
  };
  for (const auto& [relative, expected] : cases) {
    // Dots are folded by spelling and links keep their own names: "shortcut/../AssetData" gives
    // "AssetData", whereas following the link first would give "AssetData/AssetData".
    EXPECT_EQ(ResolveInside(base_, relative), std::optional<fs::path>(base_ / expected)) << relative;
  }
}

TEST_F(FoldersTree, RefusesPathsThatLeaveOrAreNotRelative) {
  // The entry with a zero byte passes its length, since a plain literal would stop at "a" and be
  // accepted.
  const std::string refused[] = {
      "",
      "../x",
      "..",
      "a/../../x",
      "AssetData/../../outside/x",
      "/etc/passwd",
      ".",
      "a/..",
      std::string("a\0b", 3),
      "escape",
      "escape/secret.txt",
      "AssetData/relative escape/secret.txt",
      "dangling",
      "loop/x",
  };
  for (const auto& relative : refused) EXPECT_EQ(ResolveInside(base_, relative), std::nullopt) << relative;
}

TEST_F(FoldersTree, BaseReachedThroughASymlinkStillWorks) {
  fs::create_directory_symlink(base_, root_ / "data link");
  // The result keeps the base as the caller spelled it, link included.
  EXPECT_EQ(ResolveInside(root_ / "data link", "AssetData/Taj"), root_ / "data link" / "AssetData" / "Taj");
  EXPECT_EQ(ResolveInside(root_ / "data link", "escape/x"), std::nullopt);
}

}  // namespace
}  // namespace engine
