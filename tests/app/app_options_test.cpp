/*
 * Checks parseAppOptions in two ways: a table of command lines that have to be accepted or
 * refused, and a few lines whose values have to reach the options. An empty error string means
 * accepted. For a refusal the tests look for a fragment of the message, so the wording around it
 * may change.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

namespace dogsim {
namespace {

TEST(AppOptions, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* errorFragment;  // null: accepted
  };
  // The rows cover missing values, malformed numbers, numbers out of range and options that
  // exclude each other. NaN has rows of its own because ordered comparisons with it are false, so
  // a check for "too small or too large" would let it through. "12x" catches a parser that stops
  // at the first character that is not a digit.
  const Case cases[] = {
      {{"--headless", "--frames", "300", "--data-dir", "/tmp/x"}, nullptr},
      {{"--frames", "120", "--screenshot", "shot.png", "--seed", "7", "--stats"}, nullptr},
      {{"--headless", "--dt", "0.02"}, nullptr},
      {{"--frames"}, "--frames"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "2"}, "--dt"},
      {{"--headless", "--dt", "nan"}, "--dt"},
      {{"--headless", "--dt", "-nan"}, "--dt"},
      {{"--headless", "--dt", "inf"}, "--dt"},
      {{"--headless", "--save-probe", "--frames", "10"}, nullptr},
      {{"--save-probe"}, "--save-probe needs --headless"},
      {{"--seed", "-3"}, "--seed"},
      {{"--data-dir"}, "--data-dir"},
      {{"--headless", "--screenshot", "shot.png"}, "needs the window"},
      {{"--fly"}, "unknown option: --fly"},
      {{"--export-save", "save.json", "--data-dir", "/tmp/x"}, nullptr},
      {{"--import-save", "save.json"}, nullptr},
      {{"--export-save"}, "--export-save needs a file name"},
      {{"--import-save", ""}, "--import-save needs a file name"},
      {{"--export-save", "a.json", "--import-save", "b.json"}, "one at a time"},
      {{"--import-save", "a.json", "--headless"}, "take only --data-dir"},
      {{"--headless", "--frames", "60", "--record", "run.jsonl"}, nullptr},
      {{"--record", "run.jsonl"}, nullptr},
      {{"--replay", "run.jsonl", "--frames", "30"}, nullptr},
      {{"--replay"}, "--replay needs a file name"},
      {{"--replay", "run.jsonl", "--seed", "3"}, "takes its seed"},
      {{"--replay", "run.jsonl", "--record", "again.jsonl"}, "takes its seed"},
      {{"--scene", "TestPark", "--headless"}, nullptr},
      {{"--scene"}, "--scene"},
      {{"--scene", ""}, "--scene"},
      {{"--headless", "--scene", "Town", "--frames", "3600", "--autoplay"}, nullptr},
      {{"--replay", "run.jsonl", "--autoplay"}, "takes its seed"},
      {{"--export-save", "a.json", "--autoplay"}, "take only --data-dir"},
      {{"--window-size", "800x600"}, nullptr},
      {{"--window-size", "800"}, "--window-size"},
      {{"--window-size", "800x"}, "--window-size"},
      {{"--window-size", "100x600"}, "--window-size"},
      {{"--window-size", "800x-600"}, "--window-size"},
  };
  for (const Case& c : cases) {
    ParsedOptions parsed = parseAppOptions(c.args);
    if (c.errorFragment == nullptr) {
      // Prints the first argument to identify the row. front() needs at least one argument, so a
      // new row must not have an empty list.
      EXPECT_EQ(parsed.error, "") << c.args.front();
    } else {
      // A line accepted by mistake fails here too: its error is empty, and no fragment can be
      // found in an empty string.
      EXPECT_NE(parsed.error.find(c.errorFragment), std::string::npos) << parsed.error;
    }
  }
}

TEST(AppOptions, ValuesArrive) {
  ParsedOptions parsed = parseAppOptions({"--headless", "--frames", "600", "--dt", "0.05", "--seed", "9"});
  // Stops the test on a refusal, since the values below mean nothing without a successful parse.
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.frames, 600);
  EXPECT_FLOAT_EQ(parsed.options.frameStep, 0.05f);
  EXPECT_EQ(parsed.options.seed, 9u);
  EXPECT_EQ(parseAppOptions({"--scene", "TestPark"}).options.scene, "TestPark");
  AppOptions sized = parseAppOptions({"--window-size", "480x720"}).options;
  EXPECT_EQ(sized.windowWidth, 480);
  EXPECT_EQ(sized.windowHeight, 720);
}

}  // namespace
}  // namespace dogsim
