/*
 * Answers picture downloads from a map of addresses to bytes, without using the network. Serve
 * fills the map; Fetch records the request, looks the address up at once and passes the result to
 * the callback through RunNextFrame. One lock guards the map.
 */
#include "platform/picture_downloads.hpp"

#include <map>
#include <mutex>

#include "next_frame.hpp"
#include "service_record.hpp"

namespace platform {

namespace {

struct Served {
  std::mutex lock;
  std::map<std::string, std::vector<std::uint8_t>> pictures;
};

Served& Pictures() {
  static Served served;
  return served;
}

}  // namespace

void PictureDownloads::Fetch(const std::string& address, std::size_t maxBytes, std::function<void(const PictureResult&)> answer) {
  detail::RecordServiceEvent({"device", "event", "picture-download", {{"url", address}}});
  PictureResult result;
  {
    auto& served = Pictures();
    std::scoped_lock hold(served.lock);
    // The limit is inclusive: with maxBytes 100, a picture of 100 bytes passes and one of 101
    // gives an error. The bytes are copied, so a later Serve or ForgetAll does not change this
    // result.
    const auto found = served.pictures.find(address);
    if (found == served.pictures.end()) result.error = "Cannot resolve destination host";
    else if (found->second.size() > maxBytes) result.error = "Picture larger than " + std::to_string(maxBytes) + " bytes";
    else result = {true, found->second, {}};
  }
  detail::RunNextFrame([answer = std::move(answer), result = std::move(result)] {
    if (answer) answer(result);
  });
}

void PictureDownloads::Serve(const std::string& address, std::vector<std::uint8_t> bytes) {
  auto& served = Pictures();
  std::scoped_lock hold(served.lock);
  served.pictures[address] = std::move(bytes);
}

void PictureDownloads::ForgetAll() {
  auto& served = Pictures();
  std::scoped_lock hold(served.lock);
  served.pictures.clear();
}

}  // namespace platform
