/*
 * Checks that JsonReader turns text into values that can be read without exceptions: a bad
 * document gives ok() false and a reason, and a bad lookup gives a missing value. Parse applies
 * the size and depth limits and reports through error(). Lookups chain from root(), and the As
 * readers return an empty optional when the value is of the wrong kind.
 */
#include "engine/web/json_reader.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::JsonLimits;
using engine::JsonReader;

namespace {

TEST(JsonReader, TextThatIsNotJsonIsAFailureWithAReasonNeverAThrow) {
  // Among the less obvious ones: a number with a leading zero, bytes that are not UTF-8, a number
  // too large for a double, and a raw zero byte inside a string. The last passes its length of 11,
  // or the text would end at the zero.
  const std::vector<std::string> bad = {
      "",
      "<html><body>502 Bad Gateway</body></html>",
      "{\"a\":1",
      "{\"a\":1}}",
      "{'a':1}",
      "[1,2,]",
      "{\"a\":01}",
      "\"\xFF\xFE\"",
      "1e400",
      std::string("{\"a\":\"x\0y\"}", 11),
  };
  for (const auto& text : bad) {
    const auto json = JsonReader::Parse(text);
    EXPECT_FALSE(json.ok()) << text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(json.error().rfind("Not JSON: ", 0), 0u) << json.error();
    EXPECT_TRUE(json.root().missing());
    EXPECT_FALSE(json.root()["a"].AsText());
  }
}

TEST(JsonReader, ValidDocumentsOfEveryShapeParse) {
  // A bare scalar counts as a whole document, and a leading UTF-8 byte order mark is skipped.
  for (const std::string text : {"{}", "[]", "0", "\"just text\"", "null", "true", " \n{\"a\":[1,{\"b\":null}]}\t",
                                 "\xEF\xBB\xBF{\"bom\":1}"}) {
    const auto json = JsonReader::Parse(text);
    EXPECT_TRUE(json.ok()) << text << ": " << json.error();
  }
}

TEST(JsonReader, ScalarsReadAsTextByTheirPlainForm) {
  const auto json = JsonReader::Parse(R"({
    "name": "Zo\u00eb", "empty": "", "coins": 260, "negative": -3, "half": 2.5, "whole": 260.0,
    "tiny": 0.1, "big": 18446744073709551615, "exp": 1e21, "yes": true, "no": false,
    "nothing": null, "list": [1], "object": {}
  })");
  ASSERT_TRUE(json.ok()) << json.error();
  // AsText gives the value, not its spelling in the document: 260.0 reads "260" and 1e21 reads
  // "1e+21". The big number is 2^64 - 1, which a double could not hold exactly. An empty string is
  // still text, unlike null, containers and absent keys, which have none.
  const struct {
    const char* key;
    std::optional<std::string> text;
  } cases[] = {
      {"name", "Zo\xC3\xAB"}, {"empty", ""},       {"coins", "260"},   {"negative", "-3"},
      {"half", "2.5"},         {"whole", "260"},    {"tiny", "0.1"},    {"big", "18446744073709551615"},
      {"exp", "1e+21"},        {"yes", "true"},     {"no", "false"},    {"nothing", std::nullopt},
      {"list", std::nullopt},  {"object", std::nullopt}, {"absent", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(json.root()[c.key].AsText(), c.text) << c.key;
}

TEST(JsonReader, NullAndMissingAreToldApart) {
  const auto json = JsonReader::Parse(R"({"gone": null})");
  const auto gone = json.root()["gone"];
  const auto absent = json.root()["absent"];
  EXPECT_TRUE(gone.isNull());
  EXPECT_FALSE(gone.missing());
  EXPECT_TRUE(absent.missing());
  EXPECT_FALSE(absent.isNull());
  EXPECT_TRUE(absent["deeper"][3].missing()) << "lookups through a missing value stay missing";
}

TEST(JsonReader, NestedLookupsGoThroughObjectKeysAndArrayIndexes) {
  const auto json = JsonReader::Parse(R"({"user": {"items": [{"id": 7}, {"id": 9, "tags": ["a", "b"]}]}})");
  const auto items = json.root()["user"]["items"];
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1]["id"].AsInt(), 9);
  EXPECT_EQ(items[1]["tags"][1].AsText(), "b");
  // The list has two items, so index 2 is one past the end and gives a missing value instead of an
  // error.
  EXPECT_TRUE(items[2].missing());
  EXPECT_TRUE(items["id"].missing()) << "a key of an array";
  EXPECT_TRUE(json.root()["user"][0].missing()) << "an index of an object";
  EXPECT_EQ(items[1].keys(), (std::vector<std::string>{"id", "tags"}));
}

TEST(JsonReader, KeysKeepTheDocumentsOrder) {
  const auto json = JsonReader::Parse(R"({"zeta": 1, "alpha": 2, "mid": 3})");
  EXPECT_EQ(json.root().keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
}

TEST(JsonReader, TypedReadsRefuseValuesOfAnotherType) {
  const auto json = JsonReader::Parse(R"({"n": 5, "f": 2.5, "w": 4.0, "s": "5", "b": true, "z": null,
                                          "huge": 1e30, "u": 18446744073709551615})");
  const auto v = json.root();
  EXPECT_EQ(v["n"].AsInt(), 5);
  EXPECT_EQ(v["w"].AsInt(), 4);
  // AsInt goes by value: 4.0 above is accepted as 4, but 2.5 has a fraction. 1e30 and 2^64 - 1 lie
  // beyond a signed 64-bit integer and are refused, not clipped or wrapped.
  EXPECT_EQ(v["f"].AsInt(), std::nullopt);
  EXPECT_EQ(v["huge"].AsInt(), std::nullopt);
  EXPECT_EQ(v["u"].AsInt(), std::nullopt);
  // No conversion between kinds: "5" in quotes is text to the typed readers, though AsText would
  // give "5" for the number too.
  EXPECT_EQ(v["s"].AsInt(), std::nullopt);
  EXPECT_EQ(v["f"].AsNumber(), 2.5);
  EXPECT_EQ(v["s"].AsNumber(), std::nullopt);
  EXPECT_EQ(v["s"].AsString(), "5");
  EXPECT_EQ(v["n"].AsString(), std::nullopt);
  EXPECT_EQ(v["b"].AsBool(), true);
  EXPECT_EQ(v["s"].AsBool(), std::nullopt);
  EXPECT_EQ(v["z"].AsBool(), std::nullopt);
  EXPECT_EQ(v["n"].size(), 0u);
}

TEST(JsonReader, HugeOrDeeplyNestedInputIsRefusedCleanly) {
  // Deep enough to exhaust the stack of a parser that recurses without a limit. The expected error
  // lacks the "Not JSON: " prefix, since the brackets balance and only the depth is at fault.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const auto tooDeep = JsonReader::Parse(deep);
  EXPECT_FALSE(tooDeep.ok());
  EXPECT_EQ(tooDeep.error(), "JSON nested deeper than 64 levels");

  // The limit is inclusive: 64 levels pass.
  const std::string atLimit = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(JsonReader::Parse(atLimit).ok());
  EXPECT_TRUE(JsonReader::Parse("[\"" + std::string(1000, '[') + "\"]").ok()) << "brackets inside strings do not nest";

  // The 2000 letters plus two quotes and two brackets make the 2004 bytes named in the error.
  const std::string big = "[\"" + std::string(2000, 'x') + "\"]";
  const auto tooBig = JsonReader::Parse(big, JsonLimits{.maxBytes = 1000});
  EXPECT_FALSE(tooBig.ok());
  EXPECT_EQ(tooBig.error(), "JSON too large: 2004 bytes (limit 1000)");
}

TEST(JsonReader, ValuesOutliveTheReaderTheyCameFrom) {
  // Declared outside the block so that it is read after the reader has been destroyed; a value
  // must keep its data alive by itself.
  engine::JsonValue name;
  {
    const auto json = JsonReader::Parse(R"({"name": "Ann"})");
    name = json.root()["name"];
  }
  EXPECT_EQ(name.AsText(), "Ann");
}

}  // namespace
