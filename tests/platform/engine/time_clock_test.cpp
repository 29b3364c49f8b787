#include <array>

#include <gtest/gtest.h>

#include "platform/engine/clock.h"
#include "platform/engine/time.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

TEST(Time, ScaledAndUnscaledTimeAndFrameCount) {
  test::TestEngine t;
  t.frames(10, 0.1f);
  Time::setTimeScale(0.5f);
  t.frames(10, 0.1f);
  EXPECT_NEAR(Time::time(), 1.5, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-5);
  EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
  EXPECT_EQ(Time::frameCount(), 20);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(Clock, TicksCountFromYearOne) {
  EXPECT_EQ(ticksFromDateTime({1, 1, 1, 0, 0, 0}), 0);
  EXPECT_EQ(ticksFromDateTime({1970, 1, 1, 0, 0, 0}), kUnixEpochTicks);
  EXPECT_EQ(ticksFromDateTime({2000, 1, 1, 0, 0, 0}), 630'822'816'000'000'000);
  DateTime d = dateTimeFromTicks(ticksFromDateTime({2024, 2, 29, 23, 59, 58}));
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.day, 29);
  EXPECT_EQ(d.second, 58);
}

TEST(Clock, StoredTickTextThatDoesNotParseIsNotSet) {
  struct Case {
    const char* text;
    std::optional<Ticks> expected;
  };
  const Case cases[] = {
      {"", std::nullopt},    {"abc", std::nullopt},
      {"12x", std::nullopt}, {"-5", std::nullopt},
      {" 12", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"0", Ticks{0}},       {"638400000000000000", Ticks{638400000000000000}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseTicks(c.text), c.expected) << '"' << c.text << '"';
  EXPECT_EQ(ticksToText(638400000000000000), "638400000000000000");
}

TEST(Clock, ManualClockMovesBothWaysAndGivesTheLocalDate) {
  ManualClock clock(ticksFromDateTime({2026, 12, 31, 22, 30, 0}), 2 * 3600);
  EngineOptions options;
  options.clock = std::make_unique<ManualClock>(clock);
  test::TestEngine t(std::move(options));
  EXPECT_EQ(Clock::localDate(), "2027-01-01") << "22:30 UTC is past midnight two hours east";
  EXPECT_EQ(Clock::localDateCompact(), "20270101");
  t.clock().advanceSeconds(-3600.0);
  EXPECT_EQ(Clock::localDate(), "2026-12-31");
  EXPECT_EQ(Clock::localNow().hour, 23);
  t.frames(60);
  EXPECT_EQ(Clock::localNow().minute, 30) << "a plain manual clock does not follow frames";
}

TEST(Clock, HeadlessClockFollowsFrames) {
  EngineOptions options;
  options.clockFollowsFrames = true;
  test::TestEngine t(std::move(options));
  Ticks start = Clock::utcNow();
  t.frames(600);
  EXPECT_NEAR(secondsFromTicks(Clock::utcNow() - start), 10.0, 1e-3);
}

TEST(Clock, SystemClockIsNearTheMachineTime) {
  SystemClock clock;
  DateTime now = dateTimeFromTicks(clock.utcTicks());
  EXPECT_GE(now.year, 2024);
}

TEST(ClockDates, StoredDateTextsParseOnlyInTheirTwoFormsAndForRealDays) {
  struct Case {
    const char* text;
    std::optional<std::array<int, 3>> expected;
  };
  const Case cases[] = {
      {"2026-03-01", std::array{2026, 3, 1}},
      {"20260301", std::array{2026, 3, 1}},
      {"2024-02-29", std::array{2024, 2, 29}},
      {"2025-02-29", std::nullopt},
      {"2026-3-01", std::nullopt},
      {"2026/03/01", std::nullopt},
      {"20261301", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"+026-03-01", std::nullopt},
      {"2026-03-01 ", std::nullopt},
      {"", std::nullopt},
      {"2026030", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<DateTime> parsed = parseDateText(c.text);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (!parsed) continue;
    EXPECT_EQ((std::array{parsed->year, parsed->month, parsed->day}), *c.expected) << c.text;
    EXPECT_EQ(parsed->hour + parsed->minute + parsed->second, 0);
  }
}

TEST(ClockDates, DayOfYearAndWholeDaysBetweenDatesIgnoreTheTimeOfDay) {
  EXPECT_EQ(dayOfYear({2026, 1, 1, 23, 59, 59}), 1);
  EXPECT_EQ(dayOfYear({2024, 3, 1, 0, 0, 0}), 61) << "leap year";
  EXPECT_EQ(dayOfYear({2025, 3, 1, 0, 0, 0}), 60);
  EXPECT_EQ(dayOfYear({2024, 12, 31, 0, 0, 0}), 366);
  struct Case {
    DateTime from;
    DateTime to;
    std::int64_t days;
  };
  const Case cases[] = {
      {{2026, 1, 1, 0, 0, 0}, {2026, 1, 1, 23, 59, 59}, 0},
      {{2025, 12, 31, 23, 59, 0}, {2026, 1, 1, 0, 0, 0}, 1},
      {{2026, 1, 2, 0, 0, 0}, {2026, 1, 1, 12, 0, 0}, -1},
      {{2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}, 2},
      {{2025, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}, 365},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daysBetween(c.from, c.to), c.days) << c.from.year << "-" << c.from.month << "-" << c.from.day;
  }
}

TEST(ClockDates, TheNextLocalClockTimeIsTodayOnlyWhenStillAhead) {
  // Local time is two hours ahead of UTC.
  struct Case {
    DateTime localNow;
    int hour;
    int minute;
    DateTime expectedLocal;
  };
  const Case cases[] = {
      {{2026, 5, 10, 9, 30, 0}, 10, 0, {2026, 5, 10, 10, 0, 0}},
      {{2026, 5, 10, 9, 30, 0}, 9, 0, {2026, 5, 11, 9, 0, 0}},
      {{2026, 5, 10, 10, 0, 0}, 10, 0, {2026, 5, 11, 10, 0, 0}},
      {{2026, 5, 10, 9, 59, 59}, 10, 0, {2026, 5, 10, 10, 0, 0}},
      {{2026, 12, 31, 23, 0, 0}, 9, 0, {2027, 1, 1, 9, 0, 0}},
  };
  for (const Case& c : cases) {
    EngineOptions options;
    options.clock =
        std::make_unique<ManualClock>(ticksFromDateTime(c.localNow) - kTicksPerSecond * 3600 * 2, 2 * 3600);
    test::TestEngine t(std::move(options));
    EXPECT_EQ(Clock::nextLocalTime(c.hour, c.minute),
              ticksFromDateTime(c.expectedLocal) - kTicksPerSecond * 3600 * 2)
        << c.localNow.hour << ":" << c.localNow.minute << " asking for " << c.hour << ":" << c.minute;
    EXPECT_EQ(Clock::utcFromLocal(c.expectedLocal), Clock::nextLocalTime(c.hour, c.minute));
  }
}

TEST(ClockDates, AClockTimeOutOfRangeIsClampedAndLogged) {
  test::TestEngine t;
  EXPECT_EQ(Clock::nextLocalTime(25, -3), Clock::nextLocalTime(23, 0));
  EXPECT_TRUE(t.log().contains("Clock: hour 25 is out of range; using 23"));
  EXPECT_TRUE(t.log().contains("Clock: minute -3 is out of range; using 0"));
}

}  // namespace
}  // namespace dogsim
