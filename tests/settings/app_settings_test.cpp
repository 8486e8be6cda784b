#include "settings/app_settings.hpp"

#include <gtest/gtest.h>

namespace {

// A review account that is not exactly ten digits, a colon and four digits is none at all, so a
// typo in the settings never lets some other number skip the SMS.
TEST(AppSettings, TheReviewAccountIsTenDigitsAColonAndFourDigitsOrNone) {
  struct Case {
    std::string setting, number, code;
  };
  const std::vector<Case> cases = {
      {"9999999999:1234", "9999999999", "1234"},
      {"", "", ""},
      {"999999999:1234", "", ""},
      {"99999999999:1234", "", ""},
      {"9999999999:123", "", ""},
      {"9999999999:12345", "", ""},
      {"9999999999-1234", "", ""},
      {"99999a9999:1234", "", ""},
      {"9999999999:12 4", "", ""},
      {"९९९९९९९९९९:1234", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    AppSettings settings;
    settings.reviewAccount = c.setting;
    const ReviewAccount review = settings.Review();
    EXPECT_EQ(review.number, c.number);
    EXPECT_EQ(review.code, c.code);
    EXPECT_EQ(review.empty(), c.number.empty());
  }
}

}  // namespace
