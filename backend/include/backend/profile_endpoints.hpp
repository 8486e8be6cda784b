#pragma once
// What a registered user tells the backend from the main menu (form posts, replies as every
// backend endpoint answers; an unknown "user_id" gets "Error" "Kindly register first"):
//   /Corvane/feedback.php             user_id, feedback (1 to kMaxFeedbackCharacters characters),
//                                     kept with the time it arrived; answers "Success" with no values
//   /Corvane/update_gender.php        user_id, gender ("boy" or "girl"); answers {"name": the user's name}
//   /Corvane/update_display_name.php  user_id, display_name (trimmed, 1 to kMaxDisplayNameCharacters
//                                     characters, no control characters); answers {"display_name": as stored}
//   GET /_control/feedback            {"feedback":[{"user_id","feedback","received"}...]}
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/database.hpp"
#include "backend/otp_service.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kFeedbackPath = "/Corvane/feedback.php";
inline constexpr std::string_view kGenderPath = "/Corvane/update_gender.php";
inline constexpr std::string_view kDisplayNamePath = "/Corvane/update_display_name.php";
inline constexpr int kMaxFeedbackCharacters = 2000;
inline constexpr int kMaxDisplayNameCharacters = 30;

struct FeedbackRecord {
  std::string userId;
  std::string feedback;
  std::int64_t received = 0;  // seconds of the backend's clock
  bool operator==(const FeedbackRecord&) const = default;
};
void to_json(nlohmann::json& json, const FeedbackRecord& record);
void from_json(const nlohmann::json& json, FeedbackRecord& record);

// `clock` is read on every call, so the owner may replace it later.
void AddProfileEndpoints(Router& router, Database& database, const SecondsClock& clock);

std::vector<FeedbackRecord> ReadFeedback(const Database& database);

}  // namespace backend
