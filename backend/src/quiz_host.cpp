/*
 * Serves the picture quiz's content: a small index page, three bundles with settings,
 * localizations and flags, and each picture as a PNG. Bundles are put together from the content
 * generator on each request, and nothing is kept between requests. The set of picture routes is
 * fixed at registration, while the images are fetched when asked for.
 */
#include "backend/quiz_host.hpp"

#include <string>
#include <vector>

#include "engine/web/bundle_format.hpp"
#include "quiz/content/content_generator.hpp"

namespace backend {
namespace {

namespace content = PictureQuiz::Content;

constexpr std::string_view kDetails = "/Downloads/Android/details/";

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

Response Binary(std::vector<std::uint8_t> bytes, std::string type) {
  Response response;
  response.contentType = std::move(type);
  response.body.assign(bytes.begin(), bytes.end());
  return response;
}

// A details bundle holds its assets by the names the app asks for ("Game", "universe"...).
Response DetailsBundle(std::string name, std::vector<engine::BundleAsset> assets) {
  // The bundle's own name gets a prefix, as in "quiz-flags", but its assets keep the bare names
  // they were given.
  return Binary(engine::EncodeBundle({.name = "quiz-" + name, .scenes = {}, .assets = std::move(assets), .manifest = {}}),
                "application/octet-stream");
}

std::vector<engine::BundleAsset> Localizations() {
  std::vector<engine::BundleAsset> assets;
  // The result is dereferenced unchecked, so every entry must have a localization under its
  // filename; the flags below need the same.
  for (const auto& entry : content::Entries())
    assets.push_back({std::string(entry.filename), Bytes(*content::LocalizationJson(entry.filename))});
  return assets;
}

std::vector<engine::BundleAsset> Flags() {
  std::vector<engine::BundleAsset> assets;
  for (const auto& entry : content::Entries()) assets.push_back({std::string(entry.filename), *content::FlagPng(entry.filename)});
  return assets;
}

}  // namespace

void AddQuizHostEndpoints(Router& router) {
  router.Add("/Downloads/index.html", Methods::Read, [](const Request&) {
    Response response;
    response.contentType = "text/html";
    response.body = "<!doctype html><title>Quiz content</title>";
    return response;
  });
  router.Add(std::string(kDetails) + "settings", Methods::Read, [](const Request&) {
    // The settings bundle holds a single asset, "Game".
    return DetailsBundle("settings", {{"Game", Bytes(content::GameSettingsJson())}});
  });
  router.Add(std::string(kDetails) + "localizations", Methods::Read,
             [](const Request&) { return DetailsBundle("localizations", Localizations()); });
  router.Add(std::string(kDetails) + "flags", Methods::Read, [](const Request&) { return DetailsBundle("flags", Flags()); });
  // Each picture gets a route of its own, with its segments joined by slashes: "a" and "b" become
  // /Downloads/content/a/b.png. A picture added to the content later needs a new registration.
  for (const auto& segments : content::PicturePaths()) {
    std::string path = "/Downloads/content";
    for (const auto& segment : segments) path += "/" + segment;
    // The segments are captured by copy, because the handler runs long after the loop variable is
    // gone.
    router.Add(path + ".png", Methods::Read, [segments](const Request&) {
      auto png = content::PicturePng(segments);
      // A known path can still yield no image, and then gets a plain 404.
      if (!png) return Response{.status = 404, .contentType = "text/plain", .body = "not found", .streamed = {}, .headers = {}};
      return Binary(std::move(*png), "image/png");
    });
  }
}

}  // namespace backend
