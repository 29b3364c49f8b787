#include "platform/storage/json_record.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace dogsim {
namespace {

TEST(JsonRecordTest, FieldsOfTheWrongTypeOrMissingReadAsAbsent) {
  std::optional<JsonRecord> r = JsonRecord::parse(
      R"({"id":7,"big":3000000000,"neg":-2147483648,"f":1.5,"s":"dog","b":true,"n":null,"o":{"x":1},)"
      R"("list":[{"a":1},{"a":2}],"mixed":[{"a":1},2],"whole":2.0})");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->integer("id"), 7);
  EXPECT_EQ(r->integer("neg"), -2147483647 - 1);
  EXPECT_EQ(r->integer("big"), std::nullopt) << "does not fit an int";
  EXPECT_EQ(r->integer("f"), std::nullopt);
  EXPECT_EQ(r->integer("whole"), std::nullopt) << "a float is not an integer";
  EXPECT_EQ(r->integer("s"), std::nullopt);
  EXPECT_EQ(r->integer("missing"), std::nullopt);
  EXPECT_EQ(r->number("f"), 1.5);
  EXPECT_EQ(r->number("id"), 7.0);
  EXPECT_EQ(r->number("s"), std::nullopt);
  EXPECT_EQ(r->text("s"), "dog");
  EXPECT_EQ(r->text("id"), std::nullopt);
  EXPECT_EQ(r->text("n"), std::nullopt);
  EXPECT_EQ(r->boolean("b"), true);
  EXPECT_EQ(r->boolean("id"), std::nullopt);
  EXPECT_TRUE(r->has("n"));
  EXPECT_FALSE(r->has("missing"));
  ASSERT_TRUE(r->record("o").has_value());
  EXPECT_EQ(r->record("o")->integer("x"), 1);
  EXPECT_EQ(r->record("list"), std::nullopt);
  ASSERT_TRUE(r->records("list").has_value());
  EXPECT_EQ((*r->records("list"))[1].integer("a"), 2);
  EXPECT_EQ(r->records("mixed"), std::nullopt) << "a list with an entry that is not a record";
  EXPECT_EQ(r->records("o"), std::nullopt);
}

TEST(JsonRecordTest, TextThatIsNotOneObjectIsRefusedWithAReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"a\":", "not valid JSON"},
      {"{\"a\":1} trailing", "not valid JSON"},
      {"{\"s\":\"\xff\"}", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
      {"null", "not a JSON object"},
      {std::string(65, '[') + std::string(65, ']'), "nested more than 64 levels deep"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(JsonRecord::parse(c.text, &error), std::nullopt) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
  std::string deepButAllowed = "{\"a\":" + std::string(63, '[') + std::string(63, ']') + "}";
  EXPECT_TRUE(JsonRecord::parse(deepButAllowed).has_value());
  EXPECT_TRUE(JsonRecord::parse("{\"s\":\"[[[[\"}").has_value()) << "brackets inside texts do not nest";
}

TEST(JsonRecordTest, WritesCompactlyInTheOrderFieldsWereFirstSet) {
  JsonRecord challenge;
  challenge.setInteger("challengeId", 2);
  challenge.setInteger("targetValue", 3);
  challenge.setBoolean("isClaimed", false);
  challenge.setInteger("challengeId", 4);
  JsonRecord day;
  day.setRecords("challenges", {challenge, challenge});
  EXPECT_EQ(day.dump(), R"({"challenges":[{"challengeId":4,"targetValue":3,"isClaimed":false},)"
                        R"({"challengeId":4,"targetValue":3,"isClaimed":false}]})");
  JsonRecord mixed;
  mixed.setText("name", "Rex \"the\" dog");
  mixed.setNumber("speed", 0.5);
  mixed.setRecord("inner", challenge);
  std::optional<JsonRecord> back = JsonRecord::parse(mixed.dump());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->text("name"), "Rex \"the\" dog");
  EXPECT_EQ(back->number("speed"), 0.5);
  EXPECT_EQ(back->record("inner")->integer("targetValue"), 3);
}

TEST(JsonRecordTest, TextsThatAreNotUtf8AndNumbersWithoutJsonTextStillWriteValidJson) {
  JsonRecord r;
  r.setText("bad",
            "a\xff"
            "b");
  r.setNumber("nan", std::numeric_limits<double>::quiet_NaN());
  r.setNumber("inf", std::numeric_limits<double>::infinity());
  std::optional<JsonRecord> back = JsonRecord::parse(r.dump());
  ASSERT_TRUE(back.has_value()) << r.dump();
  EXPECT_EQ(back->text("bad"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(back->number("nan"), std::nullopt);
  EXPECT_EQ(back->number("inf"), std::nullopt);
}

TEST(JsonRecordTest, CopiesAreIndependent) {
  JsonRecord a;
  a.setInteger("n", 1);
  JsonRecord b = a;
  b.setInteger("n", 2);
  JsonRecord c = std::move(b);
  EXPECT_EQ(a.integer("n"), 1);
  EXPECT_EQ(c.integer("n"), 2);
}

}  // namespace
}  // namespace dogsim
