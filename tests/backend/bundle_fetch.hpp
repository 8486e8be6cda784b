#pragma once
// Reading a bundle the content server serves, as the app's download would get it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "backend/backend.hpp"
#include "backend_fixture.hpp"
#include "engine/web/bundle_format.hpp"

namespace backend {

inline std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline Request Head(std::string path) {
  Request request = Get(std::move(path));
  request.method = "HEAD";
  return request;
}

// The file served at `path`, decoded; a test fails when it is not served or not a whole bundle.
inline std::optional<engine::BundleContents> Fetch(Backend& backend, const std::string& path, std::size_t* size = nullptr) {
  const Response reply = backend.Handle(Get(path));
  EXPECT_EQ(reply.status, 200) << path;
  EXPECT_EQ(reply.contentType, "application/octet-stream") << path;
  const std::string bytes = WholeBody(reply);
  if (reply.streamed) {
    EXPECT_EQ(bytes.size(), reply.streamed->length) << path;
  }
  if (size) *size = bytes.size();
  std::string error;
  auto contents = engine::DecodeBundle(BytesOf(bytes), &error);
  EXPECT_TRUE(contents) << path << ": " << error;
  return contents;
}

}  // namespace backend
