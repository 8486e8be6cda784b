/*
 * Tests the steps from request text to typed values without a Backend: splitting a target into
 * path and query, decoding a form into ordered pairs, and reading values out of those pairs.
 * DecodeForm is all or nothing, with an error leaving no fields. FormReader lets reading go on
 * after a problem and keeps the first one, so ok() is asked once the reads are done.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/form.hpp"
#include "backend/http.hpp"

namespace backend {
namespace {

struct DecodeCase {
  const char* encoded;
  Fields fields;
};

TEST(DecodeForm, DecodesFieldsInOrder) {
  // A plus means a space and %2B a real plus, so a+b%2Bc reads "a b+c". Names are decoded too, and
  // hex digits may be of either case. Empty pieces between ampersands vanish, a piece without an
  // equals sign gets an empty value, and only the first equals sign splits, so eq=a=b gives "a=b".
  // Repeated names all stay, in order. %00 has to yield a string of one zero byte, not an empty
  // one.
  const std::vector<DecodeCase> cases = {
      {"", {}},
      {"uid=GUEST&aid=0&eid=56", {{"uid", "GUEST"}, {"aid", "0"}, {"eid", "56"}}},
      {"qrcode=+&msg=a+b%2Bc", {{"qrcode", " "}, {"msg", "a b+c"}}},
      {"uid=%C3%A9l%C3%A8ve", {{"uid", "\xC3\xA9l\xC3\xA8ve"}}},
      {"%75id=%e2%82%ac", {{"uid", "\xE2\x82\xAC"}}},
      {"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
      {"flag&x=", {{"flag", ""}, {"x", ""}}},
      {"eq=a=b", {{"eq", "a=b"}}},
      {"z=1&a=2&z=3", {{"z", "1"}, {"a", "2"}, {"z", "3"}}},
      {"nul=%00", {{"nul", std::string(1, '\0')}}},
  };
  for (const DecodeCase& c : cases) {
    FormDecoding decoded = DecodeForm(c.encoded);
    EXPECT_TRUE(decoded.ok()) << c.encoded << ": " << decoded.error;
    EXPECT_EQ(decoded.fields, c.fields) << c.encoded;
  }
}

TEST(DecodeForm, MalformedEscapeIsAnErrorNotAPartialForm) {
  // Covers escapes cut short at the end, digits that are not hex, and a bad escape in a name. In
  // a=1&b=%zz the good first field is dropped as well, and in a=%%41 the second percent sign is
  // not a fresh start.
  for (const char* encoded : {"a=%", "a=%4", "a=%G1", "a=1&b=%zz", "%=1", "a=%%41", "a=x%"}) {
    FormDecoding decoded = DecodeForm(encoded);
    EXPECT_FALSE(decoded.ok()) << encoded;
    EXPECT_TRUE(decoded.fields.empty()) << encoded;
  }
}

TEST(SplitTarget, SeparatesPathAndQueryFromUrlsAndTargets) {
  struct Case {
    const char* input;
    const char* path;
    const char* query;
  };
  const std::vector<Case> cases = {
      {"https://example.test/Corvane/checkAppStatus.php", "/Corvane/checkAppStatus.php", ""},
      {"http://127.0.0.1:8080/corvanejubble/api/event/capture_events?x=1",
       "/corvanejubble/api/event/capture_events", "x=1"},
      {"/a/b.php?x=1&y=2", "/a/b.php", "x=1&y=2"},
      {"https://example.test", "/", ""},
      {"https://example.test?q=1", "/", "q=1"},
      {"/next?to=https://elsewhere/x", "/next", "to=https://elsewhere/x"},
      {"/page#part", "/page", ""},
  };
  for (const Case& c : cases) {
    Target target = SplitTarget(c.input);
    EXPECT_EQ(target.path, c.path) << c.input;
    EXPECT_EQ(target.query, c.query) << c.input;
  }
}

TEST(FormReader, AcceptsDecimalIntegersOnly) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
  };
  // 9223372036854775807 is the largest 64-bit value, and one more is refused, not wrapped. The
  // leading space and plus sign, which strtoll would accept, are refused too.
  const std::vector<Case> cases = {
      {"0", true, 0},           {"56", true, 56},        {"-75", true, -75},
      {"9223372036854775807", true, INT64_MAX},          {"9223372036854775808", false, 0},
      {"", false, 0},           {"1.5", false, 0},       {" 5", false, 0},
      {"5 ", false, 0},         {"+5", false, 0},        {"0x10", false, 0},
      {"abc", false, 0},        {"-", false, 0},
  };
  for (const Case& c : cases) {
    Fields fields = {{"n", c.text}};
    FormReader form(fields);
    std::int64_t value = form.Integer("n");
    EXPECT_EQ(form.ok(), c.ok) << '"' << c.text << '"';
    // What Integer returns for refused text is left open; callers have to go by ok().
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(FormReader, KeepsTheFirstProblemInReadingOrder) {
  // Holds three problems: no uid, a bad aid and an overlong text. uid is read first, so its error
  // is the one kept, and the later reads must not replace it.
  Fields fields = {{"aid", "x"}, {"long", std::string(kMaxTextLength + 1, 'a')}};
  FormReader form(fields);
  form.Text("uid");
  form.Integer("aid");
  form.OptionalText("long");
  EXPECT_EQ(form.error(), "missing field uid");
}

TEST(FormReader, BoundsTextLengthAndReadsTheFirstOfRepeatedFields) {
  // The lengths sit on either side of the limit: exactly kMaxTextLength passes and one byte more
  // does not.
  Fields fields = {{"ok", std::string(kMaxTextLength, 'a')},
                   {"twice", "first"},
                   {"twice", "second"},
                   {"long", std::string(kMaxTextLength + 1, 'a')}};
  FormReader form(fields);
  EXPECT_EQ(form.Text("ok").size(), kMaxTextLength);
  EXPECT_EQ(form.Text("twice"), "first");
  EXPECT_EQ(form.OptionalText("absent"), std::nullopt);
  EXPECT_TRUE(form.ok());
  // An overlong optional field reads as nullopt, just like an absent one, so only ok() tells the
  // two apart.
  EXPECT_EQ(form.OptionalText("long"), std::nullopt);
  EXPECT_FALSE(form.ok());
  EXPECT_NE(form.error().find("long"), std::string::npos);
}

}  // namespace
}  // namespace backend
