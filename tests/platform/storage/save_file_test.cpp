#include "platform/storage/save_file.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace dogsim {
namespace {

const std::vector<SaveKeyRule> kCatalogue{
    {"Coins", SavedType::Int, 0, 1000},
    {"Volume", SavedType::Float, 0, 1},
    {"Stamp", SavedType::Text, 0, 0, TextForm::TickCount},
    {"Day", SavedType::Text, 0, 0, TextForm::LocalDate},
    {"Shared", SavedType::Text, 0, 0, TextForm::CompactDate},
    {"Dog_{n}", SavedType::Int, 0, 2},
    {"Reward_{id}", SavedType::Int, 0, 1},
    {"{id}index_{n}", SavedType::Int, 0, 3},
    {"Note", SavedType::Text},
};

std::string fileWith(const std::string& entries) {
  return R"({"format": "dogsim-save", "version": 1, "keys": [)" + entries + "]}";
}

std::string entry(const std::string& key, const std::string& type, const std::string& value) {
  return R"({"key": ")" + key + R"(", "type": ")" + type + R"(", "value": )" + value + "}";
}

TEST(SaveKeyRule, NamesMatchTheirPatternExactly) {
  struct Case {
    const char* pattern;
    const char* key;
    bool matches;
  };
  const Case cases[] = {
      {"Coins", "Coins", true},
      {"Coins", "Coins2", false},
      {"Coins", "coins", false},
      {"Dog_{n}", "Dog_0", true},
      {"Dog_{n}", "Dog_12", true},
      {"Dog_{n}", "Dog_", false},
      {"Dog_{n}", "Dog_01", false},
      {"Dog_{n}", "Dog_-1", false},
      {"Dog_{n}", "Dog_1x", false},
      {"Reward_{id}", "Reward_Jump2", true},
      {"Reward_{id}", "Reward_", false},
      {"Reward_{id}", "Reward_a b", false},
      {"{id}index_{n}", "Scene1index_0", true},
      {"{id}index_{n}", "Scene_index_index_3", true},
      {"{id}index_{n}", "index_3", false},
      {"{id}index_{n}", "Scene1index_", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveKeyRule{c.pattern}.matches(c.key), c.matches) << c.pattern << " / " << c.key;
  }
}

TEST(SaveFile, WrittenValuesReadBackExactly) {
  const SavedValues values{{"Coins", 1000},
                           {"Volume", 0.1f},
                           {"Stamp", std::string("639337419409548489")},
                           {"Day", std::string("2026-12-24")},
                           {"Dog_3", 2},
                           {"Scene1index_0", 1},
                           {"Note", std::string("quotes \" and \\ and\nlines, ünïcode")}};
  const SaveFile::Writing writing = SaveFile::write(values);
  ASSERT_TRUE(writing.refusal.empty());
  const SaveFileReading reading = SaveFile::read(writing.text, kCatalogue);
  ASSERT_TRUE(reading.accepted()) << reading.refusal;
  EXPECT_EQ(reading.values, values);
}

TEST(SaveFile, TextsThatAreNotUtf8AreRefusedWhenWritten) {
  const SaveFile::Writing writing = SaveFile::write({{"Note", std::string("\xff\xfe")}});
  EXPECT_TRUE(writing.text.empty());
  EXPECT_NE(writing.refusal.find("UTF-8"), std::string::npos);
}

TEST(SaveFile, AFileWithAnyFaultIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const std::string good = fileWith(entry("Coins", "int", "5"));
  const Case cases[] = {
      {"empty", "", "not a save file"},
      {"junk", "\x01\x02garbage", "not a save file"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"another format", R"({"format": "other", "version": 1, "keys": []})", "not a save file"},
      {"no version", R"({"format": "dogsim-save", "keys": []})", "no format version"},
      {"newer version", R"({"format": "dogsim-save", "version": 2, "keys": []})", "newer game"},
      {"version zero", R"({"format": "dogsim-save", "version": 0, "keys": []})", "unknown"},
      {"no keys", R"({"format": "dogsim-save", "version": 1})", "no list of keys"},
      {"extra field", R"({"format": "dogsim-save", "version": 1, "keys": [], "x": 1})", "fields"},
      {"unknown key", fileWith(entry("Gold", "int", "5")), "'Gold' is not one the game stores"},
      {"unknown type", fileWith(entry("Coins", "long", "5")), "'Coins' has a type that is unknown"},
      {"type against the catalogue", fileWith(entry("Coins", "float", "5.5")), "'Coins' must hold an int"},
      {"text as an int", fileWith(entry("Coins", "int", R"("5")")), "'Coins' holds no int value"},
      {"fraction as an int", fileWith(entry("Coins", "int", "5.5")), "holds no int value"},
      {"beyond 32 bits", fileWith(entry("Coins", "int", "4294967296")), "holds no int value"},
      {"below the range", fileWith(entry("Coins", "int", "-1")), "'Coins' must lie between 0 and 1000"},
      {"above the range", fileWith(entry("Volume", "float", "1.5")), "'Volume' must lie between 0 and 1"},
      {"beyond a float", fileWith(entry("Volume", "float", "1e300")), "holds no float value"},
      {"bad tick count", fileWith(entry("Stamp", "text", R"("12a")")), "a tick count"},
      {"bad date", fileWith(entry("Day", "text", R"("24-12-2026")")), "yyyy-MM-dd"},
      {"bad compact date", fileWith(entry("Shared", "text", R"("2026-12-24")")), "yyyyMMdd"},
      {"twice", fileWith(entry("Coins", "int", "1") + "," + entry("Coins", "int", "2")), "appears twice"},
      {"entry without value", fileWith(R"({"key": "Coins", "type": "int"})"), "entry 1 is not a key"},
      {"key not text", fileWith(R"({"key": 5, "type": "int", "value": 1})"), "not text"},
      {"long key", fileWith(entry("Reward_" + std::string(200, 'a'), "int", "1")), "longer"},
  };
  for (const Case& c : cases) {
    const SaveFileReading reading = SaveFile::read(c.text, kCatalogue);
    EXPECT_FALSE(reading.accepted()) << c.name;
    EXPECT_TRUE(reading.values.empty()) << c.name;
    EXPECT_NE(reading.refusal.find(c.reason), std::string::npos) << c.name << ": " << reading.refusal;
  }
}

TEST(SaveFile, EmptyTextsAndTheBoundsThemselvesAreAccepted) {
  const std::string text =
      fileWith(entry("Coins", "int", "1000") + "," + entry("Volume", "float", "0") + "," +
               entry("Stamp", "text", R"("")") + "," + entry("Day", "text", R"("")"));
  const SaveFileReading reading = SaveFile::read(text, kCatalogue);
  ASSERT_TRUE(reading.accepted()) << reading.refusal;
  EXPECT_EQ(reading.values.size(), 4u);
}

}  // namespace
}  // namespace dogsim
