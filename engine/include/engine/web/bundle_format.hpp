#pragma once
// The scene bundle file: what a bundle holds and its byte layout. Pure data in and out; loading a
// bundle into a run is AssetBundle's job.
//
// Layout (integers little-endian, text as u32 length + bytes):
//   "JUBBLE-BUNDLE" u16 version
//   name, u32 scene count + names, u32 asset count + (name, u64 size) each,
//   u8 has-manifest [u32 entry count + (name, hash, u32 dependency count + names) each],
//   u64 payload size + the assets' bytes back to back,
//   u64 FNV-1a 64 of every byte before it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct BundleAsset {
  std::string name;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const BundleAsset&, const BundleAsset&) = default;
};

struct BundleManifestEntry {
  std::string bundle;
  std::string hash;  // 32 lowercase hex digits, as BundleHash gives
  std::vector<std::string> dependencies;
  friend bool operator==(const BundleManifestEntry&, const BundleManifestEntry&) = default;
};

struct BundleManifestData {
  std::vector<BundleManifestEntry> entries;
  friend bool operator==(const BundleManifestData&, const BundleManifestData&) = default;
};

struct BundleContents {
  std::string name;
  std::vector<std::string> scenes;
  std::vector<BundleAsset> assets;
  std::optional<BundleManifestData> manifest;
  friend bool operator==(const BundleContents&, const BundleContents&) = default;
};

// Limits that keep a hostile file from making the decoder allocate without bound.
inline constexpr std::size_t kMaxBundleBytes = std::size_t{512} << 20;
inline constexpr std::size_t kMaxBundleText = 4096;
inline constexpr std::size_t kMaxBundleItems = 65536;

// The checksum a bundle file ends with: FNV-1a 64 of every byte before it, little-endian. Kept as
// a running value for code that writes or reads a bundle in pieces.
class BundleChecksum {
 public:
  static constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t kPrime = 0x100000001b3ull;
  static constexpr std::size_t kBytes = 8;

  void Add(std::uint8_t byte) { value_ = (value_ ^ byte) * kPrime; }
  void Add(std::span<const std::uint8_t> bytes) {
    for (auto byte : bytes) Add(byte);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = kOffset;
};

// Throws std::invalid_argument for contents that DecodeBundle would refuse (empty or overlong
// names, duplicate asset names, a malformed hash, too many items), so no unreadable file is written.
std::vector<std::uint8_t> EncodeBundle(const BundleContents& contents);
// Nullopt for anything that is not a whole, intact bundle; `error` then says why.
std::optional<BundleContents> DecodeBundle(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// True only for a file that DecodeBundle would accept whole; reads it a piece at a time, so a check
// holds no payload in memory. `error` then says why not ("no such file", "truncated", ...).
bool CheckBundleFile(const std::filesystem::path& path, std::string* error = nullptr);

// A stable 32-hex-digit content hash: the manifest's bundle hash and the download cache's key.
std::string BundleHash(std::span<const std::uint8_t> bytes);

}  // namespace engine
