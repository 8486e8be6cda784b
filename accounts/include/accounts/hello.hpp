#pragma once
// One-time-password autofill: while the sign-in screen is open, the code of an SMS from the
// password service's sender is copied into the code input, so the parent only confirms it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

class Hello : public engine::Script<Hello> {
 public:
  static constexpr std::string_view kSenderTag = "ZORVEK";

  engine::Ref<engine::InputField> otpField;

  void Start() override;
  void OnDestroy() override;
  void OnSMSReceive(const std::string& sender, const std::string& message);

  // The text after the message's first apostrophe, up to the next one or the end; none without
  // an apostrophe.
  static std::optional<std::string> CodeIn(std::string_view message);

  static void Describe(engine::ClassBuilder<Hello>& c) { c.Name("Hello"); }

 private:
  int subscription_ = 0;
};
