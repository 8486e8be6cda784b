#include "platform/sms_receiver.hpp"

#include "engine/core/static.hpp"
#include "next_frame.hpp"

namespace platform {

namespace {
engine::Static<std::function<void(std::string, std::string)>> listener;
}

void SmsReceiver::SetListener(std::function<void(std::string sender, std::string text)> newListener) {
  *listener = std::move(newListener);
}

void SmsReceiver::Deliver(std::string sender, std::string text) {
  // The listener is looked up on delivery: one that unsubscribed in between gets nothing.
  detail::RunNextFrame([sender = std::move(sender), text = std::move(text)] {
    if (*listener) (*listener)(sender, text);
  });
}

}  // namespace platform
