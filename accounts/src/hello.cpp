#include "accounts/hello.hpp"

#include "platform/permissions.hpp"
#include "platform/sms_receiver.hpp"

std::optional<std::string> Hello::CodeIn(std::string_view message) {
  // Scanned by hand rather than by a regular expression, whose backtracking can exhaust the
  // stack on a long message.
  const auto open = message.find('\'');
  if (open == std::string_view::npos) return std::nullopt;
  const auto code = message.substr(open + 1);
  return std::string(code.substr(0, code.find('\'')));
}

void Hello::Start() {
  if (!platform::Permission::HasUserAuthorizedPermission(platform::kReceiveSmsPermission))
    platform::Permission::RequestUserPermission(platform::kReceiveSmsPermission);
  subscription_ = platform::SmsReceiver::SetListener(
      [self = engine::Ref<Hello>(*this)](const std::string& sender, const std::string& text) {
        if (self) self->OnSMSReceive(sender, text);
      });
}

// A listener that a later screen set in the meantime is not this one's to remove.
void Hello::OnDestroy() { platform::SmsReceiver::RemoveListener(subscription_); }

void Hello::OnSMSReceive(const std::string& sender, const std::string& message) {
  if (sender.find(kSenderTag) == std::string::npos) return;
  const auto code = CodeIn(message);
  if (code && otpField) otpField->SetText(*code);
}
