#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/desktop_url_opener.h"
#include "platform/services/recording_url_opener.h"
#include "platform/services/store_links.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

namespace fs = std::filesystem;

TEST(UrlOpenerTest, OnlyMarketAndWebLinksAreHandedOn) {
  TestEngine t;
  auto& opener = t.engine().installModule<UrlOpener>(std::make_unique<RecordingUrlOpener>());
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"market://details?id=com.maker.game", true},
      {"https://example.com/page?x=1", true},
      {"HTTP://example.com/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;end", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond", false},
      {"no-scheme-at-all", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opened) << c.url;
  EXPECT_EQ(static_cast<RecordingUrlOpener&>(opener).opened(),
            (std::vector<std::string>{"market://details?id=com.maker.game", "https://example.com/page?x=1",
                                      "HTTP://example.com/"}));
  EXPECT_TRUE(t.log().contains(
      "URL opener: refused 'file:///etc/passwd': only market, http and https links are opened"));
  EXPECT_TRUE(t.log().contains(
      "URL opener: refused 'https://example.com/?second': only market, http and https links are opened"));
}

TEST(UrlOpenerTest, ARunWithoutAnOpenerLogsTheLink) {
  TestEngine t;
  EXPECT_FALSE(UrlOpener::OpenURL("https://example.com/"));
  EXPECT_TRUE(t.log().contains("URL opener: none in this run; not opened: https://example.com/"));
}

TEST(StoreLinksTest, MarketLinksAndTheirWebPages) {
  EXPECT_EQ(StoreLinks::marketLink("com.maker.game"), "market://details?id=com.maker.game");
  EXPECT_EQ(StoreLinks::webPage("com.maker.game"),
            "https://play.google.com/store/apps/details?id=com.maker.game");
  EXPECT_EQ(StoreLinks::webPage("a&b=c d"), "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d");
  EXPECT_EQ(DesktopUrlOpener::desktopAddressOf("market://details?id=com.maker.game"),
            "https://play.google.com/store/apps/details?id=com.maker.game");
  EXPECT_EQ(DesktopUrlOpener::desktopAddressOf("https://example.com/"), "https://example.com/");
}

/// A stand-in for xdg-open that writes the number of its arguments and
/// each argument on a line of its own into "<itself>.args".
fs::path argumentRecorder(const fs::path& folder) {
  fs::path script = folder / "fake-opener";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args.part\"\nmv \"$0.args.part\" "
                           "\"$0.args\"\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

std::string waitForFile(const fs::path& path) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(path) && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DesktopUrlOpenerTest, TheLinkReachesTheOpenerAsOneArgumentUntouchedByAShell) {
  TempDir temp;
  TestEngine t;
  const fs::path opener = argumentRecorder(temp.path());
  auto& desktop = t.engine().installModule<UrlOpener>(std::make_unique<DesktopUrlOpener>(opener.string()));
  const std::string link = "https://example.com/x?a=1&b=$(touch%20pwned);`id`|cat";
  ASSERT_TRUE(desktop.open(link));
  EXPECT_EQ(waitForFile(opener.string() + ".args"), "1\n" + link + "\n");
  EXPECT_FALSE(fs::exists(temp.path() / "pwned"));
}

TEST(DesktopUrlOpenerTest, AMissingOpenerIsLoggedAndNothingOpens) {
  TestEngine t;
  DesktopUrlOpener opener("dogsim-no-such-opener");
  EXPECT_FALSE(opener.open("market://details?id=com.maker.game"));
  EXPECT_TRUE(
      t.log().contains("URL opener: dogsim-no-such-opener is not installed; not opened: "
                       "https://play.google.com/store/apps/details?id=com.maker.game"));
}

}  // namespace
}  // namespace dogsim::test
