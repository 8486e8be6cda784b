#include "platform/sms_receiver.hpp"

#include "engine/core/static.hpp"
#include "next_frame.hpp"
#include "platform/permissions.hpp"

namespace platform {

namespace {
engine::Static<SmsReceiver::Listener> listener;
engine::Static<int> subscription{0};
engine::Static<int> lastSubscription{0};
}  // namespace

int SmsReceiver::SetListener(Listener newListener) {
  *listener = std::move(newListener);
  *subscription = *listener ? ++*lastSubscription : 0;
  return *subscription;
}

void SmsReceiver::RemoveListener(int id) {
  if (id == 0 || id != *subscription) return;
  *listener = nullptr;
  *subscription = 0;
}

void SmsReceiver::Deliver(std::string sender, std::string text) {
  // The listener and the permission are looked up on delivery: one that unsubscribed in between
  // gets nothing, and neither does an app that was not allowed to read SMS.
  detail::RunNextFrame([sender = std::move(sender), text = std::move(text)] {
    if (!Permission::HasUserAuthorizedPermission(kReceiveSmsPermission)) return;
    if (*listener) (*listener)(sender, text);
  });
}

}  // namespace platform
