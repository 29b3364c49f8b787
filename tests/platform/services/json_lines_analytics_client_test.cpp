#include "platform/services/json_lines_analytics_client.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

JsonLinesAnalyticsClient& install(test::TestEngine& t, const std::filesystem::path& folder) {
  return static_cast<JsonLinesAnalyticsClient&>(
      t.engine().installModule<AnalyticsClient>(std::make_unique<JsonLinesAnalyticsClient>(folder)));
}

TEST(JsonLinesAnalyticsClient, WritesOneObjectPerEventWithKindFieldsAndTime) {
  test::TempDir folder;
  test::TestEngine t;
  JsonLinesAnalyticsClient& client = install(t, folder.path());
  std::optional<bool> answer;
  client.initialized.add([&](bool ok) { answer = ok; });
  client.initialize();
  EXPECT_FALSE(answer.has_value());
  t.frames(1);
  ASSERT_EQ(answer, true);

  client.designEvent("StartGame");
  client.designEvent("Growth:LevelUp", 5);
  client.progressionEvent(ProgressionStatus::Start, "Map", "Scene 2", std::nullopt, 3);
  client.resourceEvent(ResourceFlow::Sink, "Coins", 40, "Care", "PremFeed");
  client.adEvent(AdAction::Show, AdEventType::Interstitial, "LevelPlay", "SelectScene");
  client.waitUntilWritten();

  std::vector<nlohmann::json> lines = readLines(folder.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0],
            (nlohmann::json{{"kind", "design"}, {"id", "StartGame"}, {"time", "2026-01-01T12:00:00Z"}}));
  EXPECT_EQ(lines[1]["value"], 5.0);
  EXPECT_EQ(lines[2]["parts"], (nlohmann::json{"Map", "Scene 2"}));
  EXPECT_EQ(lines[2]["status"], "Start");
  EXPECT_EQ(lines[3]["flow"], "Sink");
  EXPECT_EQ(lines[3]["amount"], 40.0);
  EXPECT_EQ(lines[4]["placement"], "SelectScene");
  EXPECT_EQ(lines[4]["adType"], "Interstitial");
}

TEST(JsonLinesAnalyticsClient, AppendsToTheFileOfEarlierRuns) {
  test::TempDir folder;
  for (int run = 0; run < 2; ++run) {
    test::TestEngine t;
    JsonLinesAnalyticsClient& client = install(t, folder.path());
    client.initialize();
    client.designEvent("StartGame");
  }
  EXPECT_EQ(readLines(folder.path() / "analytics.jsonl").size(), 2u);
}

TEST(JsonLinesAnalyticsClient, AnEventAfterATornLastLineStartsALineOfItsOwn) {
  test::TempDir folder;
  const std::filesystem::path file = folder.path() / "analytics.jsonl";
  std::ofstream(file) << "{\"kind\":\"design\",\"id\":\"StartGame\"}\n{\"kind\":\"des";
  test::TestEngine t;
  JsonLinesAnalyticsClient& client = install(t, folder.path());
  client.initialize();
  client.designEvent("Growth:LevelUp", 2);
  client.waitUntilWritten();
  std::vector<nlohmann::json> lines = readLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["id"], "StartGame");
  EXPECT_TRUE(lines[1].is_discarded()) << "the torn line stays as it was";
  EXPECT_EQ(lines[2]["id"], "Growth:LevelUp");
  EXPECT_TRUE(t.log().containsFragment("cut off"));
}

TEST(JsonLinesAnalyticsClient, AFolderThatCannotHoldTheFileFailsInitialisation) {
  test::TempDir folder;
  std::filesystem::create_directories(folder.path() / "analytics.jsonl");
  test::TestEngine t;
  JsonLinesAnalyticsClient& client = install(t, folder.path());
  std::optional<bool> answer;
  client.initialized.add([&](bool ok) { answer = ok; });
  client.initialize();
  t.frames(1);
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(t.log().containsFragment("cannot open"));
  client.designEvent("StartGame");
}

TEST(JsonLinesAnalyticsClient, AFailedWriteIsLoggedOnceAndLaterEventsAreDropped) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  test::TempDir folder;
  std::filesystem::create_symlink("/dev/full", folder.path() / "analytics.jsonl");
  test::TestEngine t;
  JsonLinesAnalyticsClient& client = install(t, folder.path());
  client.initialize();
  for (int i = 0; i < 3; ++i) client.designEvent("StartGame");
  client.waitUntilWritten();
  client.designEvent("StartGame");
  t.frames(1);
  EXPECT_EQ(t.log().lines().size(), 1u);
  EXPECT_TRUE(t.log().containsFragment("later events are dropped"));
}

TEST(JsonLinesAnalyticsClient, EventsQueuedAtTheEndAreWrittenBeforeTheClientGoes) {
  test::TempDir folder;
  {
    test::TestEngine t;
    JsonLinesAnalyticsClient& client = install(t, folder.path());
    client.initialize();
    for (int i = 0; i < 200; ++i) client.designEvent("Care:Feed", i);
  }
  std::vector<nlohmann::json> lines = readLines(folder.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 200u);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i)]["value"], i) << "in the order sent";
}

TEST(JsonLinesAnalyticsClient, TextThatIsNotUtf8IsReplacedNotLost) {
  std::string line = JsonLinesAnalyticsClient::eventLine(
      [] {
        AnalyticsEvent e;
        e.eventId = "Map:Enter:\xFF";
        return e;
      }(),
      "2026-01-01T00:00:00Z");
  nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded());
  EXPECT_EQ(parsed["id"].get<std::string>().rfind("Map:Enter:", 0), 0u);
}

}  // namespace
}  // namespace dogsim
