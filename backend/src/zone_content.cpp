#include "backend/zone_content.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "backend/content.hpp"
#include "engine/web/bundle_format.hpp"
#include "engine/core/concat.hpp"
#include "sliding/scenes.hpp"
#include "zones/zone_catalog.hpp"

namespace backend {
namespace {

constexpr std::size_t kTrailerBytes = engine::BundleChecksum::kBytes;
// What follows the scene names in an encoding without assets: u32 asset count, u8 manifest flag,
// u64 payload size, the trailer.
constexpr std::size_t kEmptyTailBytes = 4 + 1 + 8 + kTrailerBytes;

constexpr std::string_view kItemFolderAR = "/Android/";
constexpr std::string_view kItemFolderNonAR = "/AndroidNonAR/";
constexpr std::string_view kItemNonARSuffix = "nonar";
constexpr std::string_view kColouringNonARSuffix = "NonAR";

void PutInt(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i, value >>= 8) out.push_back(static_cast<char>(value & 0xff));
}

void PutText(std::string& out, std::string_view text) {
  PutInt(out, text.size(), 4);
  out.append(text);
}

// Cheap, not constant (so a file that lost a stretch reads differently) and a function of the
// offset alone, so any piece can be made on its own.
unsigned char PayloadByte(std::size_t offset) {
  return static_cast<unsigned char>((offset ^ (offset >> 8) ^ (offset >> 17)) * 31u + 7u);
}

// The encoder checks the names; the header up to the asset table comes from it too, so the magic
// and version stay the format's own.
std::string HeadBeforeAssets(const GeneratedBundle& bundle) {
  engine::BundleContents check{.name = bundle.name, .scenes = bundle.scenes, .assets = {}, .manifest = {}};
  for (const auto& [name, size] : bundle.assets) check.assets.push_back({name, {}});
  engine::EncodeBundle(check);
  check.assets.clear();
  const auto bare = engine::EncodeBundle(check);
  return {bare.begin(), bare.end() - static_cast<std::ptrdiff_t>(kEmptyTailBytes)};
}

// Paths of one zone item, or one colouring source, in both forms.
struct Served {
  std::string path;
  std::string file;
  std::vector<std::string> scenes;
};

// A quiz item opens the zone's quiz: its bundle holds the eight quiz scenes, the zone's menu first.
// A game item of a zone with its own copy of the sliding puzzle opens that copy.
std::vector<std::string> ScenesOf(const zones::ZoneData& zone, const zones::ZoneItem& item, bool ar) {
  if (item.keyField == "quiz") return zones::QuizBundleScenes(zone);
  if (const auto sliding = PuzzleImage::ZoneGameScene(zone.menuScene, item.bundle)) return {std::string(*sliding)};
  return {zones::ItemSceneName(zone, item, ar)};
}

class Registrar {
 public:
  Registrar(Router& router, const ZoneContentSettings& settings) : router_(router), settings_(settings) {}

  void AddItems(const zones::ZoneData& zone) {
    const std::string folder = engine::Concat("/Corvane5/", zone.folder);
    for (const zones::ZoneItem& item : zone.items) {
      const std::string file(item.bundle);
      AddItem({engine::Concat(folder, kItemFolderAR, file), file, ScenesOf(zone, item, true)});
      const std::string nonAr = engine::Concat(file, kItemNonARSuffix);
      AddItem({engine::Concat(folder, kItemFolderNonAR, nonAr), nonAr, ScenesOf(zone, item, false)});
    }
  }

  void AddColouring(const zones::ColouringSource& source) {
    const std::string folder = engine::Concat("/", source.folder);
    const std::string tag(source.chooserTag);
    AddColouringFile(engine::Concat(folder, kItemFolderAR, tag), tag, source.file);
    const std::string nonAr = engine::Concat(tag, kColouringNonARSuffix);
    AddColouringFile(engine::Concat(folder, kItemFolderNonAR, nonAr), nonAr, source.file);
  }

 private:
  // Zones sharing a folder and a name, or a colouring source, share the one file.
  bool Claim(const std::string& path) { return added_.insert(path).second; }

  void AddItem(Served served) {
    if (!Claim(served.path)) return;
    const ZoneContentSettings& settings = settings_;
    // GET streams the file; HEAD is answered as GET, and the backend takes the bytes off its reply.
    router_.Add(served.path, Methods::Read, [served, &settings](const Request&) {
      return StreamedBundle(ItemBundle(served.file, served.scenes, settings.itemBundleBytes));
    });
  }

  void AddColouringFile(const std::string& path, std::string file, std::string_view colouringFile) {
    if (!Claim(path)) return;
    router_.Add(path, Methods::Read, [file = std::move(file), colouring = std::string(colouringFile)](const Request&) {
      return StreamedBundle(ColouringBundle(file, colouring));
    });
  }

  Router& router_;
  const ZoneContentSettings& settings_;
  std::set<std::string> added_;
};

}  // namespace

GeneratedBundle ItemBundle(std::string name, std::vector<std::string> scenes, std::size_t fileBytes) {
  GeneratedBundle bundle{.name = std::move(name), .scenes = {}, .assets = {{"content", 0}}};
  for (auto& scene : scenes)
    if (!scene.empty()) bundle.scenes.push_back(std::move(scene));
  return SizedBundle(std::move(bundle), fileBytes);
}

GeneratedBundle SizedBundle(GeneratedBundle shape, std::size_t fileBytes) {
  if (shape.assets.empty()) throw std::invalid_argument("a sized bundle needs an asset to fill");
  shape.assets.back().second = 0;
  const std::size_t overhead = BundleStream(shape).size();
  shape.assets.back().second = std::clamp(fileBytes, overhead, engine::kMaxBundleBytes) - overhead;
  return shape;
}

GeneratedBundle ColouringBundle(std::string name, std::string_view colouringFile) {
  GeneratedBundle bundle{.name = std::move(name), .scenes = {}, .assets = {}};
  for (int page = 0; page < zones::kColouringPages; ++page) {
    bundle.assets.emplace_back(std::string(colouringFile) + "Page" + std::to_string(page), kColouringPageBytes);
  }
  return bundle;
}

BundleStream::BundleStream(GeneratedBundle bundle) : head_(HeadBeforeAssets(bundle)) {
  PutInt(head_, bundle.assets.size(), 4);
  for (const auto& [name, size] : bundle.assets) {
    PutText(head_, name);
    PutInt(head_, size, 8);
    if (size > engine::kMaxBundleBytes - payloadBytes_) throw std::invalid_argument("bundle assets too large");
    payloadBytes_ += size;
  }
  PutInt(head_, 0, 1);  // no manifest
  PutInt(head_, payloadBytes_, 8);
  size_ = head_.size() + payloadBytes_ + kTrailerBytes;
  if (size_ > engine::kMaxBundleBytes) throw std::invalid_argument("bundle too large");
  checksum_ = {};
}

bool BundleStream::Read(std::size_t offset, std::size_t max, std::string& out) {
  if (offset >= size_) return false;
  if (offset < position_) {
    position_ = 0;
    checksum_ = {};
  }
  Produce(offset - position_, nullptr);
  Produce(std::min(max, size_ - offset), &out);
  return true;
}

// Makes the next `count` bytes from position_ on, hashing all but the trailer; appends them to
// `out` unless it is null (skipping ahead).
void BundleStream::Produce(std::size_t count, std::string* out) {
  const std::size_t payloadEnd = head_.size() + payloadBytes_;
  while (count > 0) {
    std::size_t n = 0;
    if (position_ < head_.size()) {
      n = std::min(count, head_.size() - position_);
      for (std::size_t i = 0; i < n; ++i) {
        checksum_.Add(static_cast<std::uint8_t>(head_[position_ + i]));
      }
      if (out) out->append(head_, position_, n);
    } else if (position_ < payloadEnd) {
      n = std::min(count, payloadEnd - position_);
      const std::size_t first = position_ - head_.size();
      const std::size_t start = out ? out->size() : 0;
      if (out) out->resize(start + n);
      for (std::size_t i = 0; i < n; ++i) {
        const unsigned char byte = PayloadByte(first + i);
        checksum_.Add(byte);
        if (out) (*out)[start + i] = static_cast<char>(byte);
      }
    } else {
      const std::size_t index = position_ - payloadEnd;
      n = std::min(count, kTrailerBytes - index);
      for (std::size_t i = index; i < index + n; ++i) {
        if (out) out->push_back(static_cast<char>((checksum_.value() >> (8 * i)) & 0xff));
      }
    }
    position_ += n;
    count -= n;
  }
}

Response StreamedBundle(GeneratedBundle bundle) {
  auto stream = std::make_shared<BundleStream>(std::move(bundle));
  const std::size_t length = stream->size();
  return Response{.status = 200,
                  .contentType = std::string(kBundleContentType),
                  .body = {},
                  .streamed = StreamedBody{.length = length,
                                           .produce = [stream](std::size_t offset, std::size_t max, std::string& out) {
                                             return stream->Read(offset, max, out);
                                           }},
                  .headers = {}};
}

void AddZoneContentEndpoints(Router& router, const ZoneContentSettings& settings) {
  Registrar registrar(router, settings);
  for (const zones::ZoneData& zone : zones::Zones()) registrar.AddItems(zone);
  for (const zones::ZoneData& zone : zones::Zones()) registrar.AddColouring(zone.colouring);
}

}  // namespace backend
