/*
 * Lets the player rub a covered picture clear with a finger and charges coins for the pixels
 * uncovered. OnStart loads the pieces, fits the pen and the mask to the picture and starts
 * Readiness, which works out the world-to-pixel scale once the picture is in place; until then
 * Update does nothing. Update then turns finger positions into segments, DrawSegment stamps the
 * pen along them, and the pixel counts from Stamp drive payments and flakes. The mask hangs on a
 * material that a static writer also holds, so the host's save event can write it as a PNG.
 */
#include "quiz/game/erasure_manager.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"
#include "engine/input/input.hpp"
#include "engine/media/image_conversion.hpp"
#include "engine/media/texture_scale.hpp"
#include "engine/scene/camera.hpp"
#include "quiz/content/assets.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/content/reveal_materials.hpp"
#include "quiz/game/reveal_templates.hpp"

namespace PictureQuiz {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kOpaque = 255;
constexpr double kPenDesignWidth = 960;  // the picture width the pen is drawn for
constexpr int kPaidPerPenPixel = 100;

// The save event's mask writer: it outlives the manager so that the saves made as the scene goes
// (after the manager itself may be gone) still write the mask.
struct MaskWriter {
  std::shared_ptr<RevealModeHost> host;  // whose save event it is on
  int subscription = 0;  // 0: not subscribed
  // The mask is reached through this material's _Alpha texture, so a save needs no live manager.
  engine::MaterialRef material;
  std::uint64_t leftAtFrame = 0;  // the frame its manager was destroyed in; 0 while it lives
};
engine::Static<MaskWriter> writer;

// Reads the fourth byte of each RGBA32 pixel, its alpha. Only full opacity counts, so a soft edge
// at 254 is still covered.
int CountUncovered(const engine::Texture2D& mask) {
  const auto raw = mask.GetRawTextureData();
  int uncovered = 0;
  for (std::size_t i = 3; i < raw.size(); i += 4) uncovered += raw[i] == kOpaque;
  return uncovered;
}

// The zero vector stands for "no last point": tempPoint is cleared to it when a stroke ends or
// leaves the box.
bool IsNone(engine::Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// A stored or made path that names a file inside the data folder, or none.
std::optional<fs::path> InDataFolder(const std::string& file) {
  // The comparison works on the path text. With the data folder /a/data, /a/data/x/mask.png
  // becomes x/mask.png and goes on, while /a/data/../mask.png normalizes to /a/mask.png, becomes
  // ../mask.png and gives none. An empty result means there is no relative path at all.
  if (file.empty()) return std::nullopt;
  const fs::path data = engine::run().folders().data.lexically_normal();
  const fs::path relative = fs::path(file).lexically_normal().lexically_relative(data);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return engine::ResolveInside(data, relative.generic_string());
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The screen's longer side over its shorter one.
float ScreenRatio() {
  const auto& screen = engine::run().screen();
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  return std::max(w, h) / std::max(std::min(w, h), 1.f);
}

// The number of world units the picture is taken to span, by screen shape: 1920 x 1080 has ratio
// 1.78 and gives 4.85, 2400 x 1080 has 2.22 and gives 4.6, 1024 x 768 has 1.33 and gives 5.
float WorldUnitsDivisor() {
  const float ratio = ScreenRatio();
  if (ratio <= 1.7f) return 5.0f;
  return ratio < 1.9f ? 4.85f : 4.6f;
}

// With leftAtFrame at 900, a save made in frame 900 still writes the mask; the first save in frame
// 901 or later unsubscribes the writer and writes nothing.
void OnSave(const LevelInfo& data) {
  // The scene's last save has been made once a frame has passed since the manager went.
  if (writer->leftAtFrame != 0 && engine::run().clock().frameCount > writer->leftAtFrame) {
    ErasureManager::UnSub();
    return;
  }
  ErasureManager::SavePNG(data);
}

}  // namespace

void ErasureManager::UnSub() {
  if (writer->subscription != 0 && writer->host) writer->host->UnsubscribeDataSave(writer->subscription);
  *writer = MaskWriter{};
}

void ErasureManager::SavePNG(const LevelInfo& data) {
  if (data.maskPath.empty() || !writer->material) return;
  const auto file = InDataFolder(data.maskPath);
  if (!file) {
    engine::LogWarning("The mask is not written outside the data folder: " + data.maskPath);
    return;
  }
  const auto mask = writer->material->GetTexture("_Alpha");
  if (!mask) return;
  if (!engine::ReplaceFileAtomically(*file, engine::EncodeToPNG(*mask))) engine::LogWarning("Could not write the mask " + file->string());
}

void ErasureManager::OnStart(std::shared_ptr<RevealModeHost> host, const GameSettings& settings) {
  host_ = std::move(host);
  RegisterRevealTemplates();
  RegisterRevealMaterials();
  huskPrefab = engine::Resources::Load<engine::ObjectTemplate>(kHuskTemplate);
  penTexture = settings.pen;
  const LevelInfo data = host_->SavedState();
  if (auto* overlay = erasureCanvas.Get()) overlay->SetActive(true);
  const auto made = engine::ResolveInside(engine::run().folders().data, data.directoryName + "mask.png");
  path = made ? made->string() : "";

  if (!maskMaterial) maskMaterial = engine::Resources::Load<engine::Material>(kMaskMaterial);
  // A writer left from an earlier level goes before this level's comes.
  UnSub();
  // UnSub empties the whole writer, so these fields are filled only after it.
  writer->material = maskMaterial;
  writer->host = host_;
  writer->subscription = host_->SubscribeDataSave(OnSave);

  if (const auto spatulaTemplate = engine::Resources::Load<engine::ObjectTemplate>(kSpatulaTemplate))
    spatula = engine::run().Instantiate(spatulaTemplate->name, transform().parent());
  ShowSpatula(false);
  huskPool->clear();
  *taskImage = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
  auto* image = taskImage->Get();
  const auto picture = image ? image->spriteAsset() : nullptr;
  if (!picture || !picture->texture()) {
    engine::LogError("The erasure level has no picture to uncover");
    return;
  }
  image->material = maskMaterial;
  imageWidth = picture->texture()->width();
  imageHeight = picture->texture()->height();
  huskFrequency = static_cast<float>(settings.huskFrequnecy);
  // A step of 0 or less would never reach the segment's end.
  brushFrequency = settings.penFrequnecy > 0 ? std::min(settings.penFrequnecy, 1.f) : 1.f;
  StartCoroutine(Readiness());
  // The pen goes before the mask, because PrepareMask takes a remainder by pixelsToPay, which
  // PreparePen sets to at least 1.
  PreparePen();
  PrepareMask(data);
}

// Works on a copy, because Rescale changes the texture it is given and this pen comes from the
// settings. The pen shrinks or grows with the picture: 96 pixels wide on a 480 pixel picture gives
// 96 / (960 / 480) = 48. The pixels are then kept in pencil row by row, the order in which Stamp
// reads them.
void ErasureManager::PreparePen() {
  const int width = penTexture ? penTexture->width() : 1, height = penTexture ? penTexture->height() : 1;
  eraser = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
  if (penTexture) eraser->SetPixels(penTexture->GetPixels());
  const auto scaled = [](int side, int image) {
    return std::clamp(static_cast<int>(side / (kPenDesignWidth / image)), 1, image);
  };
  engine::Rescale(*eraser, scaled(width, imageWidth), scaled(height, imageHeight), engine::FilterMode::Bilinear);
  eraserWidth = eraser->width();
  eraserHeight = eraser->height();
  pencil.clear();
  const auto raw = eraser->GetRawTextureData();
  for (std::size_t i = 0; i + 3 < raw.size(); i += 4) pencil.push_back({raw[i], raw[i + 1], raw[i + 2], raw[i + 3]});
  const auto opaque = std::count_if(pencil.begin(), pencil.end(), [](engine::Color32 c) { return c.a == kOpaque; });
  // A pen without a fully opaque pixel would make every payment and flake due at once (and
  // divide by zero): both steps are at least one pixel.
  pixelsToPay = std::max(1, static_cast<int>(opaque) * kPaidPerPenPixel);
  // With 500 opaque pen pixels a payment falls due every 50,000 uncovered pixels, and a
  // huskFrequency of 4 drops a flake every 12,500. A frequency of 0 or less gives one flake per
  // payment.
  const long perHusk = huskFrequency > 0 ? std::lround(pixelsToPay / huskFrequency) : pixelsToPay;
  pixelsForHusk = static_cast<int>(std::max(1L, perHusk));
}

void ErasureManager::PrepareMask(const LevelInfo& data) {
  maskTexture = std::make_shared<engine::Texture2D>(imageWidth, imageHeight, engine::TextureFormat::RGBA32, false);
  if (!data.maskPath.empty()) {
    // A stored path outside the data folder is not read: the mask starts covered.
    const auto file = InDataFolder(data.maskPath);
    const auto bytes = file ? ReadBytes(*file) : std::nullopt;
    engine::Texture2D loaded(1, 1, engine::TextureFormat::RGBA32, false);
    // The raw bytes are taken over without conversion, so format and size must match exactly; a
    // mask made for a picture of another size is refused.
    const bool fits = bytes && engine::LoadImage(loaded, *bytes) && loaded.format() == engine::TextureFormat::RGBA32 &&
                      loaded.width() == imageWidth && loaded.height() == imageHeight;
    if (fits) maskTexture->LoadRawTextureData(loaded.GetRawTextureData());
    else engine::LogWarning("The mask " + data.maskPath + " could not be read: the picture starts covered");
  }
  maskTexture->Apply();
  if (maskMaterial) maskMaterial->SetTexture("_Alpha", maskTexture);
  // Keeps the progress towards the next payment when a level is resumed: with 120,000 pixels
  // uncovered and 50,000 to a payment the counter starts at 20,000, so the earlier pixels are not
  // charged again and 30,000 more make a payment due.
  pixelsCounter = CountUncovered(*maskTexture) % pixelsToPay;
}

// The box moves with the picture, so its corner is read only once the host reports the picture
// ready. Setting pixelPerWorldUnitX is what lets Update begin: 1024 pixels over 4.85 units round
// to 211 per unit.
engine::Routine ErasureManager::Readiness() {
  while (!host_->IsImageReady()) co_await engine::NextFrame{};
  colliderBox = gameObject().GetComponent<engine::BoxCollider2D>();
  if (auto* box = colliderBox.Get()) {
    const auto corner = box->bounds().min();
    origin = {corner.x, corner.y};
  }
  const float d = WorldUnitsDivisor();
  pixelPerWorldUnitX = static_cast<int>(std::lround(imageWidth / d));
  pixelPerWorldUnitY = static_cast<int>(std::lround(imageHeight / d));
  host_->TryToEducate("education_erasure", transform());
}

// Gives the pen's first column and row, not its centre. At 211 pixels per unit, a point 1.5 units
// right of the corner gives 316.5, rounded to 317; one at 4.8 units gives 1013, but a 48 pixel pen
// on a 1024 pixel picture is held at 976.
ErasureManager::PenPlace ErasureManager::PlacePen(engine::Vector2 p, engine::Vector2 origin, int perUnitX, int perUnitY,
                                                  int imageWidth, int imageHeight, int penWidth, int penHeight) {
  // From the box's own corner, wherever the box sits against the world's origin; the whole pen
  // stays on the picture at all four edges.
  const int x = static_cast<int>(std::lround((p.x - origin.x) * static_cast<float>(perUnitX)));
  const int y = static_cast<int>(std::lround((p.y - origin.y) * static_cast<float>(perUnitY)));
  return {std::clamp(x, 0, std::max(imageWidth - penWidth, 0)), std::clamp(y, 0, std::max(imageHeight - penHeight, 0))};
}

bool ErasureManager::BoxUnder(engine::Vector3 point) const {
  auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  return box && box->OverlapPoint({point.x, point.y});
}

void ErasureManager::Update() {
  if (!host_ || !maskTexture || pixelPerWorldUnitX == 0) return;
  auto& input = engine::run().input();
  if (input.GetMouseButton(0) && !host_->IsPaused()) {
    if (const auto* camera = engine::Camera::main()) {
      const auto screen = input.mousePosition();
      auto world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
      currentPosition = {world.x, world.y, 0};
      // A stroke must start with the finger on the picture; after that the offset pen point
      // decides whether it draws. Clearing tempPoint when that point leaves the box prevents a
      // line across to where it comes back.
      if (!erasureStarted && BoxUnder(currentPosition)) erasureStarted = true;
      if (erasureStarted) {
        moveToPoint = currentPosition + penOffest;
        if (BoxUnder(moveToPoint)) TryToDraw();
        else tempPoint = {};
      }
    }
  }
  if (input.GetMouseButtonUp(0)) {
    ShowSpatula(false);
    tempPoint = {};
    erasureStarted = false;
  }
  if (auto* shown = spatula.Get(); shown && shown->activeSelf()) shown->transform().SetPosition(currentPosition);
}

// A segment needs two different points, so the first one is only remembered. Coins are checked
// before a pixel is touched, so a player without enough uncovers nothing more.
void ErasureManager::TryToDraw() {
  if (IsNone(tempPoint)) {
    tempPoint = moveToPoint;
    return;
  }
  if (tempPoint == moveToPoint || !host_->EnoughCoinsForHint(Hint::erasure, false)) return;
  DrawSegment();
  ShowSpatula(true);
}

void ErasureManager::DrawSegment() {
  bool broke = false;
  // With a brushFrequency of 0.25 the pen lands at t 0, 0.25, 0.5, 0.75 and 1. A step of 0.3 stops
  // at 0.9, and the end point is then stamped as the start of the next segment.
  for (float t = 0; t <= 1; t += brushFrequency) {
    const engine::Vector3 p = engine::Vector3::LerpUnclamped(tempPoint, moveToPoint, t);
    const auto at = PlacePen({p.x, p.y}, origin, pixelPerWorldUnitX, pixelPerWorldUnitY, imageWidth, imageHeight, eraserWidth, eraserHeight);
    pixelsCounter += Stamp(at.x, at.y);
    // The running total is compared with the steps already handled: at 50,000 a payment, a counter
    // going from 49,800 to 50,200 makes 1 - 0 = 1 due. stepsPaid rises only after a payment goes
    // through, so a step refused for lack of coins stays due.
    const int duePayments = pixelsCounter / pixelsToPay - stepsPaid;
    const int dueFlakes = pixelsCounter / pixelsForHusk - huskSteps;
    for (int i = 0; i < duePayments; ++i) {
      if (!host_->EnoughCoinsForHint(Hint::erasure, true)) {
        broke = true;
        break;
      }
      host_->HintEvent(Hint::erasure, path);
      ++stepsPaid;
    }
    for (int i = 0; i < dueFlakes; ++i) {
      ++huskSteps;
      if (auto* husk = GetFromPool()) husk->transform().SetPosition(tempPoint);
    }
    if (broke) break;
  }
  tempPoint = moveToPoint;
  maskTexture->Apply();
  if (maskMaterial) maskMaterial->SetTexture("_Alpha", maskTexture);
}

// Counts first and writes second, returning how many pixels become fully opaque. A pixel takes the
// pen's value only where the pen's alpha is higher, so a soft edge of 180 replaces 100 but not
// 200, and overlapping stamps never cover anything again.
int ErasureManager::Stamp(int x, int y) {
  auto mask = maskTexture->GetRawTextureData();
  const auto width = static_cast<std::size_t>(imageWidth);
  const int rows = std::min(eraserHeight, imageHeight - y), columns = std::min(eraserWidth, imageWidth - x);
  const auto at = [&](int row, int column) { return ((static_cast<std::size_t>(y + row)) * width + static_cast<std::size_t>(x + column)) * 4; };
  int uncovered = 0;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      uncovered += pencil[static_cast<std::size_t>(row * eraserWidth + column)].a == kOpaque && mask[at(row, column) + 3] != kOpaque;
  // The block is written back only when it uncovers something new, as the game does.
  if (uncovered == 0) return 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto pen = pencil[static_cast<std::size_t>(row * eraserWidth + column)];
      std::uint8_t* pixel = &mask[at(row, column)];
      if (pixel[3] == kOpaque || pen.a <= pixel[3]) continue;
      pixel[0] = pen.r;
      pixel[1] = pen.g;
      pixel[2] = pen.b;
      pixel[3] = pen.a;
    }
  }
  return uncovered;
}

int ErasureManager::UncoveredPixels() { return maskTexture ? CountUncovered(*maskTexture) : 0; }

void ErasureManager::ShowSpatula(bool shown) {
  if (auto* s = spatula.Get()) s->SetActive(shown);
}

// Drops flakes destroyed while they waited, then takes the one waiting longest or makes a new one,
// which passes through ReturnToPool so that both cases end alike. Without a prefab it returns
// null, which DrawSegment allows for.
engine::GameObject* ErasureManager::GetFromPool() {
  while (!huskPool->empty() && !huskPool->front().Get()) huskPool->pop_front();
  if (huskPool->empty()) {
    if (!huskPrefab) return nullptr;
    ReturnToPool(engine::run().Instantiate(huskPrefab->name, &transform()));
  }
  auto* husk = huskPool->front().Get();
  huskPool->pop_front();
  husk->SetActive(true);
  return husk;
}

void ErasureManager::ReturnToPool(engine::GameObject& husk) {
  husk.SetActive(false);
  huskPool->emplace_back(husk);
}

void ErasureManager::OnDestroy() {
  // The writer stays for the saves the scene still makes as it goes (the level left, the next
  // one loaded) and leaves at the first save after that.
  if (writer->subscription != 0) writer->leftAtFrame = engine::run().clock().frameCount;
}

}  // namespace PictureQuiz
