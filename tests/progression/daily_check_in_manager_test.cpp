/*
 * Tests the seven-day check-in ladder: which day is due, what a claim pays and what gets stored
 * and reported. The fixture pins the clock to noon on 10 March 2026, and tests store an earlier
 * claim before spawning the manager, which derives the day from the distance between the two
 * dates. Later tests move the clock or the time zone offset to check that calendar dates count and
 * not elapsed hours.
 */
#include "progression/daily_check_in_manager.h"

#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

using Lines = std::vector<std::string>;

class DailyCheckIn : public ::testing::Test {
 protected:
  DailyCheckIn() {
    rig.initialize();
    t.clock().setUtc({2026, 3, 10, 12, 0, 0});
  }
  DailyCheckInManager& Spawn() {
    auto* manager = GameObject::create("DailyCheckInManager")->addComponent<DailyCheckInManager>();
    t.frames(1);
    return *manager;
  }
  // The claimed flag is stored as 1 whatever the date. Whether it still holds is for the manager
  // to decide: it does for today's date and lapses for yesterday's.
  static void StoreClaim(std::string_view date, int day) {
    PlayerPrefsKey::CheckIn_LastDate(date);
    PlayerPrefsKey::CheckIn_CurrentDay(day);
    PlayerPrefsKey::CheckIn_TodayClaimed(1);
  }
  Lines checkInLines() {
    Lines lines;
    for (const std::string& line : rig.analytics().lines()) {
      if (line.starts_with("design|CheckIn")) lines.push_back(line);
    }
    return lines;
  }

  TestEngine t;
  AdServicesRig rig{t};
};

TEST_F(DailyCheckIn, TheLadderDayFollowsTheDateOfTheLastClaim) {
  struct Case {
    const char* lastDate;
    int storedDay;
    int day;
    bool claimed;
    Lines events;
  };
  // A claim from today keeps its day, one from yesterday moves on by one, and day 7 wraps to 1.
  // Other distances restart at day 1 and report the difference in days: 8 March gives 2, and 12
  // March, in the future, gives -2. Stored days outside 1 to 7, such as 12 or -4, also end up as
  // day 1.
  const Case cases[] = {
      {"", 1, 1, false, {}},
      {"2026-03-10", 4, 4, true, {}},
      {"2026-03-09", 4, 5, false, {}},
      {"2026-03-09", 7, 1, false, {}},
      {"2026-03-08", 3, 1, false, {"design|CheckIn:Missed|2"}},
      {"2026-03-12", 3, 1, false, {"design|CheckIn:Missed|-2"}},
      {"not a date", 5, 1, false, {}},
      {"2026-03-10", 12, 1, true, {}},
      {"2026-03-09", -4, 1, false, {}},
  };
  for (const Case& c : cases) {
    StoreClaim(c.lastDate, c.storedDay);
    // A missed day is reported once per date, and the clock stands still here. Without this reset
    // the second of the two neighbouring missed cases would stay silent.
    PlayerPrefsKey::CheckIn_MissedDate("");
    rig.analytics().clear();
    DailyCheckInManager& manager = Spawn();
    // The repeated queries must neither change the answer nor add another missed-day line.
    for (int refresh = 0; refresh < 3; ++refresh) EXPECT_EQ(manager.HasUnclaimedReward(), !c.claimed);
    EXPECT_EQ(manager.CurrentDay(), c.day) << c.lastDate << " day " << c.storedDay;
    EXPECT_EQ(manager.TodayClaimed(), c.claimed) << c.lastDate;
    EXPECT_EQ(checkInLines(), c.events) << c.lastDate << ": a missed day is reported once per date";
    // The frame after this lets the destruction take effect, so the next case does not start
    // beside the old manager.
    Object::Destroy(&manager.gameObject());
    t.frames(1);
  }
}

TEST_F(DailyCheckIn, ClaimingPaysTheDayOnceAndStoresIt) {
  StoreClaim("2026-03-09", 4);
  DailyCheckInManager& manager = Spawn();
  int changes = 0;
  manager.OnCheckInStateChanged.add([&] { ++changes; });
  const int before = PlayerPrefsKey::GetGameCoins();
  manager.ClaimCheckIn();
  // The second claim on the same date must pay nothing and notify nobody, which the single counted
  // change confirms.
  manager.ClaimCheckIn();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 250);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(t.log().contains("[DailyCheckIn] Speed Potion granted"));
  EXPECT_TRUE(t.log().contains("[DailyCheckIn] Day 5 claimed: 250 coins"));
  EXPECT_EQ(PlayerPrefsKey::CheckIn_LastDate(), "2026-03-10");
  EXPECT_EQ(PlayerPrefsKey::CheckIn_CurrentDay(), 5);
  EXPECT_EQ(PlayerPrefsKey::CheckIn_TodayClaimed(), 1);
  EXPECT_EQ(checkInLines(), Lines{"design|CheckIn:Claim:Day5|250"});
}

TEST_F(DailyCheckIn, AClaimAfterMidnightCountsForTheNewDay) {
  StoreClaim("2026-03-09", 2);
  DailyCheckInManager& manager = Spawn();
  manager.ClaimCheckIn();
  EXPECT_EQ(manager.CurrentDay(), 3);
  // The manager is kept and only the clock moves past midnight, so the claim itself has to notice
  // the new date and step from day 3 to day 4.
  t.clock().setUtc({2026, 3, 11, 0, 0, 5});
  const int before = PlayerPrefsKey::GetGameCoins();
  manager.ClaimCheckIn();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 200) << "day 4 of the ladder, claimed at the click";
  EXPECT_EQ(PlayerPrefsKey::CheckIn_LastDate(), "2026-03-11");
}

TEST_F(DailyCheckIn, ADaylightSavingDayOfTwentyThreeHoursIsStillOneDay) {
  // Claimed at 23:30 local (UTC+1); the clocks then move to UTC+2 and the
  // next claim comes 22.5 hours later, at 23:00 local the next day.
  t.clock().setLocalOffsetSeconds(3600);
  t.clock().setUtc({2026, 3, 28, 22, 30, 0});
  StoreClaim("2026-03-28", 3);
  t.clock().setLocalOffsetSeconds(7200);
  t.clock().setUtc({2026, 3, 29, 21, 0, 0});
  DailyCheckInManager& manager = Spawn();
  // Dividing the 22.5 hours by 24 would give zero whole days and leave the ladder on day 3.
  // Comparing the local dates, 28 and 29 March, gives one day.
  EXPECT_EQ(manager.CurrentDay(), 4);
  EXPECT_TRUE(checkInLines().empty());
}

TEST_F(DailyCheckIn, TheDoubledClaimPaysOnlyWhenTheVideoRewards) {
  rig.readyAll();
  StoreClaim("2026-03-09", 6);
  DailyCheckInManager& manager = Spawn();
  const int before = PlayerPrefsKey::GetGameCoins();
  manager.ClaimCheckInDouble();
  // Closing without a reward must leave the day unclaimed, so that another attempt is still
  // possible. A doubled daily challenge differs: there an early close pays the single amount.
  rig.ads().lastRewarded()->close();
  t.frames(2);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), before) << "closed early: nothing paid";
  EXPECT_FALSE(manager.TodayClaimed());
  rig.loadRewarded();
  manager.ClaimCheckInDouble();
  rig.ads().lastRewarded()->reward();
  rig.ads().lastRewarded()->close();
  t.frames(2);
  // The ordinary claim after the doubled one must add nothing. Day 7 pays 500, so the total stays
  // at 2 x 500 = 1000.
  manager.ClaimCheckIn();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 1000);
  EXPECT_TRUE(t.log().contains("[DailyCheckIn] Random Character unlock granted"));
  EXPECT_EQ(checkInLines(), Lines{"design|CheckIn:ClaimAd:Day7|1000"});
}

}  // namespace
}  // namespace dogsim::test
