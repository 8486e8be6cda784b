/*
 * Plays out sign-in with two providers from the device profile. SignIn counts the attempt and
 * queues the rest with RunNextFrame; there Outcome builds the result, with a fresh token on
 * success, then the signed-in flag is set and the callback runs. Flags and counts have one slot
 * per provider, found through IndexOf.
 */
#include "platform/social_sign_in.hpp"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "engine/core/run.hpp"
#include "engine/core/static.hpp"
#include "next_frame.hpp"
#include "platform/device.hpp"

namespace platform {

namespace {

using Provider = SocialSignIn::Provider;

engine::Static<std::array<bool, 2>> signedIn{{false, false}};
engine::Static<std::array<int, 2>> signInCounts{{0, 0}};

std::function<void(std::string, std::string)>& tokenListener() {
  static std::function<void(std::string, std::string)> listener;
  return listener;
}

std::size_t IndexOf(Provider provider) { return provider == Provider::First ? 0 : 1; }

// 128 bits from the system's cryptographic source, so a token cannot be guessed.
std::string FreshToken(Provider provider) {
  std::array<unsigned char, 16> bytes{};
  // An error and a short read both fail this test. The exception ends the queued work before the
  // callback is called, and RunDue logs it.
  if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("no random bytes for a sign-in token");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token = provider == Provider::First ? "id-" : "access-";
  for (unsigned char byte : bytes) {
    // High half first: byte 0xa7 adds "a7". Sixteen bytes make 32 digits after the prefix.
    token += kHex[byte >> 4];
    token += kHex[byte & 0xf];
  }
  return token;
}

// A provider keeps one id per account: FNV-1a 64 of the e-mail, written in decimal digits.
std::string ProfileIdOf(const std::string& email) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  // The product wraps at 64 bits, which is defined for unsigned numbers. Reading characters as
  // unsigned char keeps bytes above 127 from being sign-extended.
  for (unsigned char c : email) hash = (hash ^ c) * 0x100000001b3ull;
  return std::to_string(hash);
}

SignInResult Outcome(Provider provider) {
  const auto& profile = device();
  SignInResult result = provider == Provider::First ? profile.firstSignIn : profile.secondSignIn;
  // Token and id from the profile are dropped, so a failed result carries neither.
  result.token.clear();
  result.id.clear();
  if (result.status != SignInResult::Ok) return result;
  result.token = FreshToken(provider);
  if (provider == Provider::Second) result.id = ProfileIdOf(result.email);
  // The listener hears of the token before the flag is set and before the app gets its answer.
  if (tokenListener()) tokenListener()(result.token, result.email);
  return result;
}

}  // namespace

void SocialSignIn::SignIn(Provider provider, std::function<void(SignInResult)> answer) {
  // Without a run the attempt is not counted and the callback is not called.
  if (engine::Run::CurrentOrNull() == nullptr) return;
  ++(*signInCounts)[IndexOf(provider)];
  detail::RunNextFrame([provider, answer = std::move(answer)] {
    SignInResult result = Outcome(provider);
    if (result.status == SignInResult::Ok) (*signedIn)[IndexOf(provider)] = true;
    if (answer) answer(std::move(result));
  });
}

void SocialSignIn::SignOut(Provider provider) { (*signedIn)[IndexOf(provider)] = false; }

bool SocialSignIn::IsSignedIn(Provider provider) { return (*signedIn)[IndexOf(provider)]; }

int SocialSignIn::SignInCount(Provider provider) { return (*signInCounts)[IndexOf(provider)]; }

void SocialSignIn::OnTokenIssued(std::function<void(std::string token, std::string email)> listener) {
  tokenListener() = std::move(listener);
}

}  // namespace platform
