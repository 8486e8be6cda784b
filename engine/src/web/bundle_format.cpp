/*
 * Turns bundle contents into a single checksummed byte sequence and back. The layout is magic,
 * version, name, scenes, asset names with sizes, an optional manifest, the payload size, the asset
 * bytes and a checksum over everything before it. Writing goes through Writer; reading goes
 * through Reader, which pulls from a ByteSource so that the same parser serves a buffer in memory
 * and a file read in pieces. The same content checks run before writing and after reading, so the
 * two directions agree on what a bundle may hold.
 */
#include "engine/web/bundle_format.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kMagic = "JUBBLE-BUNDLE";
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kChecksumBytes = BundleChecksum::kBytes;

std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  BundleChecksum checksum;
  checksum.Add(bytes);
  return checksum.value();
}

// FNV-1 (multiply, then xor): with the checksum it makes the 128-bit content hash.
std::uint64_t Fnv1(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = BundleChecksum::kOffset;
  for (auto b : bytes) h = (h * BundleChecksum::kPrime) ^ b;
  return h;
}

// Filled from the last digit backwards, four bits at a time, so leading zeros remain: 0x2f becomes
// fourteen zeros and "2f". The fixed width keeps BundleHash at 32 digits, as IsHash demands.
std::string Hex64(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xf];
  return text;
}

bool IsHash(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// ---- checks shared by both directions ----

std::optional<std::string> CheckText(const std::string& text, const char* what) {
  // The checks return the reason for a refusal and nullopt when there is none, so the body of an
  // `if (auto e = ...)` runs only on failure.
  if (text.empty()) return std::string(what) + " is empty";
  if (text.size() > kMaxBundleText) return std::string(what) + " is longer than " + std::to_string(kMaxBundleText) + " bytes";
  return std::nullopt;
}

std::optional<std::string> CheckCount(std::size_t count, const char* what) {
  if (count > kMaxBundleItems) return std::string("too many ") + what;
  return std::nullopt;
}

// Dependencies need no entry of their own and may form cycles; only names, hashes, counts and
// repeated entries are checked.
std::optional<std::string> CheckManifest(const BundleManifestData& manifest) {
  if (auto e = CheckCount(manifest.entries.size(), "manifest entries")) return e;
  std::set<std::string> seen;
  for (auto& entry : manifest.entries) {
    if (auto e = CheckText(entry.bundle, "a manifest bundle name")) return e;
    if (!seen.insert(entry.bundle).second) return "the manifest lists '" + entry.bundle + "' twice";
    if (!IsHash(entry.hash)) return "the manifest hash of '" + entry.bundle + "' is not 32 lowercase hex digits";
    if (auto e = CheckCount(entry.dependencies.size(), "dependencies")) return e;
    for (auto& dependency : entry.dependencies)
      if (auto e = CheckText(dependency, "a dependency name")) return e;
  }
  return std::nullopt;
}

// On reading, this catches what Reader lets through, such as empty names, repeated assets and
// malformed hashes.
std::optional<std::string> CheckContents(const BundleContents& c) {
  if (auto e = CheckText(c.name, "the bundle name")) return e;
  if (auto e = CheckCount(c.scenes.size(), "scenes")) return e;
  for (auto& scene : c.scenes)
    if (auto e = CheckText(scene, "a scene name")) return e;
  if (auto e = CheckCount(c.assets.size(), "assets")) return e;
  std::set<std::string> names;
  for (auto& asset : c.assets) {
    if (auto e = CheckText(asset.name, "an asset name")) return e;
    if (!names.insert(asset.name).second) return "the asset '" + asset.name + "' appears twice";
  }
  if (c.manifest) return CheckManifest(*c.manifest);
  return std::nullopt;
}

// ---- writing ----

class Writer {
 public:
  void Raw(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  // Lowest byte first, whatever the machine's own order: Int(258, 2) writes 02 01. Reader::Int is
  // its inverse.
  void Int(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i, value >>= 8) out_.push_back(static_cast<std::uint8_t>(value & 0xff));
  }
  // A four-byte length and then the bytes, with no terminator: "ab" is written as 02 00 00 00 61
  // 62.
  void Text(std::string_view text) {
    Int(text.size(), 4);
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void Texts(const std::vector<std::string>& list) {
    Int(list.size(), 4);
    for (auto& text : list) Text(text);
  }
  std::vector<std::uint8_t>& bytes() { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

// ---- reading ----

// Where a Reader's bytes come from: a buffer held whole, or a file read in pieces.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t remaining() const = 0;
  // Hands over the next `size` bytes (at most remaining()) into `out`, or skips them when `out` is null.
  // False when they cannot be read.
  virtual bool Take(std::uint8_t* out, std::uint64_t size) = 0;
};

class SpanSource : public ByteSource {
 public:
  // Only a view is kept, so the buffer must outlive the source.
  explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t remaining() const override { return bytes_.size() - pos_; }
  // Makes no bounds check of its own; Reader::Has has already compared the size with remaining().
  bool Take(std::uint8_t* out, std::uint64_t size) override {
    if (out) std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), size, out);
    pos_ += static_cast<std::size_t>(size);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Every read is bounds-checked; the first failure sticks and later reads return empty values, so
// the parser reads straight through and checks `failed()` at the points where a bad value matters.
class Reader {
 public:
  explicit Reader(ByteSource& source) : source_(source) {}

  // The size may be 1 to 8. Bytes are joined from the highest down, so 02 01 gives 1 and then 1 *
  // 256 + 2 = 258. A failed read gives 0, which only failed() tells apart from a stored 0.
  std::uint64_t Int(int size) {
    std::uint8_t bytes[8] = {};
    if (!Read(bytes, static_cast<std::size_t>(size))) return 0;
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
  }
  void Skip(std::uint64_t size) { Read(nullptr, size); }
  std::vector<std::uint8_t> Bytes(std::uint64_t size) {
    // Tested before the allocation, so a false size fails as truncated instead of reserving memory
    // for bytes that are not there.
    if (!Has(size)) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    Read(bytes.data(), size);
    return bytes;
  }
  std::string Text() {
    const auto size = Int(4);
    if (size > kMaxBundleText) {
      Fail("a text field claims " + std::to_string(size) + " bytes");
      return {};
    }
    if (!Has(size)) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    Read(reinterpret_cast<std::uint8_t*>(text.data()), size);
    return text;
  }
  // A count of items that follow; capped so a lying count cannot run the parser for long.
  std::size_t Count(const char* what) {
    const auto count = Int(4);
    if (count > kMaxBundleItems) {
      Fail(std::string("too many ") + what);
      return 0;
    }
    return static_cast<std::size_t>(count);
  }
  std::vector<std::string> Texts(const char* what) {
    std::vector<std::string> list;
    const auto count = Count(what);
    // Stops at the first failure, so a broken list ends with at most one empty string from the
    // read that failed.
    for (std::size_t i = 0; i < count && !failed(); ++i) list.push_back(Text());
    return list;
  }

  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }
  // The error text is also the failure flag, so Fail must never be given an empty reason.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() const { return source_.remaining() == 0; }

 private:
  bool Has(std::uint64_t size) {
    if (failed()) return false;
    // Compared with what is left, not added to a position, so a huge size cannot wrap around and
    // pass.
    if (size > source_.remaining()) {
      Fail("truncated");
      return false;
    }
    return true;
  }
  bool Read(std::uint8_t* out, std::uint64_t size) {
    if (!Has(size)) return false;
    // The size is within bounds by now, so a false here means the source itself could not deliver
    // the bytes.
    if (source_.Take(out, size)) return true;
    Fail("cannot be read");
    return false;
  }

  // Held by reference: the source must outlive the reader, and what the reader consumes is gone
  // from the source too.
  ByteSource& source_;
  std::string error_;
};

// After a failure the last entry may be half filled; ReadStructure asks failed() before the
// contents are used.
BundleManifestData ReadManifest(Reader& in) {
  BundleManifestData manifest;
  const auto count = in.Count("manifest entries");
  for (std::size_t i = 0; i < count && !in.failed(); ++i) {
    BundleManifestEntry entry;
    entry.bundle = in.Text();
    entry.hash = in.Text();
    entry.dependencies = in.Texts("dependencies");
    manifest.entries.push_back(std::move(entry));
  }
  return manifest;
}

// The header up to the payload; asset sizes are returned apart since the bytes come later.
BundleContents ReadHeader(Reader& in, std::vector<std::uint64_t>& assetSizes) {
  // Nothing in the format labels a field, so the order of reads here must match the order of
  // writes in EncodeBundle.
  BundleContents c;
  c.name = in.Text();
  c.scenes = in.Texts("scenes");
  const auto assets = in.Count("assets");
  for (std::size_t i = 0; i < assets && !in.failed(); ++i) {
    c.assets.push_back({in.Text(), {}});
    const auto size = in.Int(8);
    if (size > kMaxBundleBytes) in.Fail("an asset claims " + std::to_string(size) + " bytes");
    // Pushed even when the size was refused, so assetSizes keeps one element for each asset and
    // shares its index.
    assetSizes.push_back(size);
  }
  // A read that failed gives 0 and lands in the first case, which is harmless because the recorded
  // error still refuses the bundle.
  switch (in.Int(1)) {
    case 0:
      break;
    case 1:
      c.manifest = ReadManifest(in);
      break;
    default:
      in.Fail("bad manifest flag");
  }
  return c;
}

// Without `keepBytes` the payload is only stepped over, as a check of a file needs no asset in memory.
void ReadPayload(Reader& in, BundleContents& c, const std::vector<std::uint64_t>& assetSizes, bool keepBytes) {
  std::uint64_t total = 0;  // cannot overflow: at most kMaxBundleItems sizes of at most kMaxBundleBytes
  for (auto size : assetSizes) total += size;
  // The total is stored as well as the single sizes: assets of 3 and 5 bytes need an 8 here. If
  // the header had already failed, the comparison changes nothing, since Fail keeps the first
  // reason.
  if (in.Int(8) != total) in.Fail("the payload size does not match the assets");
  for (std::size_t i = 0; i < c.assets.size() && !in.failed(); ++i) {
    if (keepBytes) c.assets[i].bytes = in.Bytes(assetSizes[i]);
    else in.Skip(assetSizes[i]);
  }
}

// Everything after the version up to the checksum; the reason when it is not a well-formed bundle.
std::optional<std::string> ReadStructure(Reader& in, BundleContents& contents, bool keepBytes) {
  std::vector<std::uint64_t> assetSizes;
  contents = ReadHeader(in, assetSizes);
  ReadPayload(in, contents, assetSizes, keepBytes);
  // This test comes first because a failed parse leaves partial contents, and checking those would
  // report a misleading reason.
  if (in.failed()) return in.error();
  if (!in.atEnd()) return "unexpected bytes after the payload";
  return CheckContents(contents);
}

// Lets a refusal be a single return statement; callers that do not want the reason pass null.
std::optional<BundleContents> Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

constexpr std::size_t kFilePiece = std::size_t{64} << 10;

// A file's bytes up to its checksum, read a piece at a time and hashed on the way through, so a
// check holds one piece of the payload in memory whatever the file's size.
class FileSource : public ByteSource {
 public:
  // The size counts the bytes before the checksum, and the file must stand at its start. Reserving
  // a full piece now means no later resize in Refill has to reallocate.
  FileSource(std::ifstream& file, std::uint64_t size) : file_(file), unread_(size) { piece_.reserve(kFilePiece); }

  // What is still in the file plus what is unused in the piece. Of 100000 bytes, after one refill
  // and 15 bytes taken, that is 34464 + 65521 = 99985.
  std::uint64_t remaining() const override { return unread_ + (piece_.size() - pos_); }
  bool Take(std::uint8_t* out, std::uint64_t size) override {
    while (size > 0) {
      // Refill overwrites the piece, so it runs only once the piece is used up. A large request
      // simply loops over several pieces.
      if (pos_ == piece_.size() && !Refill()) return false;
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size, piece_.size() - pos_));
      // copy_n returns the end of what it wrote, so the next piece continues there; a null `out`
      // stays null and the bytes are skipped.
      if (out) out = std::copy_n(piece_.begin() + static_cast<std::ptrdiff_t>(pos_), n, out);
      pos_ += n;
      size -= n;
    }
    return true;
  }
  // Reads whatever the parser left, so the hash covers every byte before the checksum.
  bool Drain() { return Take(nullptr, remaining()); }
  // Final only after Drain. Before that it covers the whole pieces read so far, which is usually
  // further than the parser has got.
  std::uint64_t hash() const { return checksum_.value(); }

 private:
  bool Refill() {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kFilePiece, unread_));
    piece_.resize(n);
    pos_ = 0;
    // A read that comes up short also fails, as when the file shrank after its size was taken.
    if (!file_.read(reinterpret_cast<char*>(piece_.data()), static_cast<std::streamsize>(n))) return false;
    unread_ -= n;
    checksum_.Add(piece_);
    // Zero bytes left counts as failure; returning true would leave Take looping on an empty
    // piece.
    return n > 0;
  }

  std::ifstream& file_;
  std::uint64_t unread_;
  std::vector<std::uint8_t> piece_;
  std::size_t pos_ = 0;
  BundleChecksum checksum_;
};

bool RefuseFile(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

// Contents that break a rule throw std::invalid_argument, whereas the reading side returns its
// reasons.
std::vector<std::uint8_t> EncodeBundle(const BundleContents& contents) {
  if (auto e = CheckContents(contents)) throw std::invalid_argument("cannot encode bundle: " + *e);
  std::uint64_t payload = 0;
  for (auto& asset : contents.assets) payload += asset.bytes.size();
  // Refused before any asset is copied. The finished size is tested again at the end, as the
  // header and checksum add to it.
  if (payload > kMaxBundleBytes) throw std::invalid_argument("cannot encode bundle: the assets are too large");

  Writer out;
  out.Raw({reinterpret_cast<const std::uint8_t*>(kMagic.data()), kMagic.size()});
  out.Int(kVersion, 2);
  out.Text(contents.name);
  out.Texts(contents.scenes);
  // Sizes go into the header and the bytes follow after it, so a reader knows every asset's size
  // before the payload starts.
  out.Int(contents.assets.size(), 4);
  for (auto& asset : contents.assets) {
    out.Text(asset.name);
    out.Int(asset.bytes.size(), 8);
  }
  out.Int(contents.manifest ? 1 : 0, 1);
  if (contents.manifest) {
    out.Int(contents.manifest->entries.size(), 4);
    for (auto& entry : contents.manifest->entries) {
      out.Text(entry.bundle);
      out.Text(entry.hash);
      out.Texts(entry.dependencies);
    }
  }
  out.Int(payload, 8);
  for (auto& asset : contents.assets) out.Raw(asset.bytes);
  // The argument is computed before Int appends anything, so the checksum covers everything up to
  // itself and not its own bytes.
  out.Int(Checksum(out.bytes()), 8);
  if (out.bytes().size() > kMaxBundleBytes) throw std::invalid_argument("cannot encode bundle: it is too large");
  // bytes() returns a reference, so without the move the whole bundle would be copied.
  return std::move(out.bytes());
}

std::optional<BundleContents> DecodeBundle(std::span<const std::uint8_t> bytes, std::string* error) {
  // The magic takes 13 bytes and the version 2. This minimum keeps the magic comparison and the
  // subtraction of the checksum size below within bounds.
  if (bytes.size() < kMagic.size() + 2 + kChecksumBytes) return Refuse(error, "too short to be a bundle");
  if (bytes.size() > kMaxBundleBytes) return Refuse(error, "larger than any bundle may be");
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return Refuse(error, "not a bundle (wrong magic)");

  const auto body = bytes.first(bytes.size() - kChecksumBytes);
  SpanSource source(body);
  Reader in(source);
  in.Skip(kMagic.size());
  // Asked before the checksum, so a bundle of another version is reported as that and not as
  // damaged.
  if (const auto version = in.Int(2); version != kVersion)
    return Refuse(error, "unsupported bundle version " + std::to_string(version));
  SpanSource trailer(bytes.last(kChecksumBytes));
  if (Reader(trailer).Int(8) != Checksum(body)) return Refuse(error, "damaged or truncated (checksum mismatch)");

  BundleContents contents;
  // Parsing covers only the body, so the end of the source is the end of the payload and not of
  // the checksum.
  if (auto e = ReadStructure(in, contents, true)) return Refuse(error, *e);
  return contents;
}

// Applies the rules of DecodeBundle to a file without keeping its assets. File system errors come
// back through ec or as a refusal, not as exceptions.
bool CheckBundleFile(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return RefuseFile(error, "no such file");
  if (!std::filesystem::is_regular_file(path, ec)) return RefuseFile(error, "not a regular file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return RefuseFile(error, "cannot read the file");
  if (size < kMagic.size() + 2 + kChecksumBytes) return RefuseFile(error, "too short to be a bundle");
  if (size > kMaxBundleBytes) return RefuseFile(error, "larger than any bundle may be");
  std::ifstream file(path, std::ios::binary);
  if (!file) return RefuseFile(error, "cannot read the file");

  // The source ends before the checksum, so those bytes are neither hashed nor seen by the parser
  // as trailing data.
  FileSource source(file, size - kChecksumBytes);
  Reader in(source);
  const auto magic = in.Bytes(kMagic.size());
  // Must precede the comparison: a failed read returns an empty vector, and std::equal would run
  // past its end.
  if (in.failed()) return RefuseFile(error, "cannot read the file");
  if (!std::equal(kMagic.begin(), kMagic.end(), magic.begin())) return RefuseFile(error, "not a bundle (wrong magic)");
  if (const auto version = in.Int(2); version != kVersion)
    return RefuseFile(error, "unsupported bundle version " + std::to_string(version));

  BundleContents contents;
  // Kept and not returned yet, because the checksum can be judged only when the whole file has
  // been hashed.
  const auto structure = ReadStructure(in, contents, false);
  std::uint8_t trailer[kChecksumBytes];
  // Drain has to come first: it leaves the file standing exactly at the checksum, which is then
  // read directly and not hashed.
  if (!source.Drain() || !file.read(reinterpret_cast<char*>(trailer), kChecksumBytes))
    return RefuseFile(error, "cannot read the file");
  SpanSource trailerSource(trailer);
  // As in DecodeBundle, damage is reported before whatever damage made of the structure.
  if (Reader(trailerSource).Int(8) != source.hash()) return RefuseFile(error, "damaged or truncated (checksum mismatch)");
  if (structure) return RefuseFile(error, *structure);
  return true;
}

// The checksum's 16 digits come first, then the 16 of the second hash.
std::string BundleHash(std::span<const std::uint8_t> bytes) { return Hex64(Checksum(bytes)) + Hex64(Fnv1(bytes)); }

}  // namespace engine
