/*
 * Checks the saved values and per-run state behind PlayerPrefsKey, together with the names of the
 * game layers. Tests often write through one side and read through the other, raw PlayerPrefs
 * against PlayerPrefsKey, so that the stored key and the clamping are both pinned down. Each
 * TestEngine starts with an empty store and fresh static state, which is why the tests create one
 * before touching a key and why some create a new one for each case.
 */
#include "core/player_prefs_key.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/game_layers.h"
#include "platform/engine/resources.h"
#include "platform/physics/layer_mask.h"
#include "platform/storage/player_prefs.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

TEST(PlayerPrefsKey, FirstRunReadsTheDefaults) {
  test::TestEngine t;
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 200);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 80);
  EXPECT_EQ(PlayerPrefsKey::SleepValue(), 80);
  EXPECT_EQ(PlayerPrefsKey::HappyValue(), 80);
  EXPECT_EQ(PlayerPrefsKey::PlayerLevel(), 1);
  EXPECT_EQ(PlayerPrefsKey::PlayerCurrentExp(), 1.0f);
  EXPECT_EQ(PlayerPrefsKey::MusicValue(), 1.0f);
  EXPECT_EQ(PlayerPrefsKey::SoundValue(), 1.0f);
  // Read raw because CurrentDog() checks the id against the registered dog templates, and this
  // test registers none.
  EXPECT_EQ(PlayerPrefs::getInt("CurrentDog", 0), 0);
  EXPECT_EQ(PlayerPrefsKey::CheckIn_CurrentDay(), 1);
  EXPECT_EQ(PlayerPrefsKey::LastPlayTimestamp(), "");
}

TEST(PlayerPrefsKey, CoinsNeverGoBelowZero) {
  struct Case {
    int stored;
    int change;
    int expected;
  };
  // A spend larger than the balance empties it: 30 - 50 gives 0. The neighbours 30 - 30 and 30 -
  // 29 fix the edge, and the last case must stay at INT32_MAX, where a plain int addition would
  // overflow.
  const Case cases[] = {{30, -50, 0},   {30, -30, 0}, {30, -29, 1},
                        {200, 40, 240}, {0, 0, 0},    {INT32_MAX, 5, INT32_MAX}};
  for (const Case& c : cases) {
    test::TestEngine t;
    PlayerPrefs::setInt("GameCoins", c.stored);
    PlayerPrefsKey::AddGameCoins(c.change, "Care", "Feed");
    EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), c.expected) << c.stored << " + " << c.change;
  }
}

TEST(PlayerPrefsKey, CareStatWritesClampToPercent) {
  test::TestEngine t;
  PlayerPrefsKey::HungerValue(130);
  PlayerPrefsKey::SleepValue(-5);
  PlayerPrefsKey::HappyValue(55);
  // The fallbacks differ from the expected values, 0 against 100 and 50 against 0, so a write that
  // never reached the store would fail here.
  EXPECT_EQ(PlayerPrefs::getInt("HungerValue", 0), 100);
  EXPECT_EQ(PlayerPrefs::getInt("SleepValue", 50), 0);
  EXPECT_EQ(PlayerPrefs::getInt("HappyValue", 0), 55);
}

TEST(PlayerPrefsKey, LevelTableHealthAndExperienceText) {
  test::TestEngine t;
  EXPECT_EQ(PlayerPrefsKey::MaxHealth(), 100);
  EXPECT_EQ(PlayerPrefsKey::MaxExp(), 80.0f);
  PlayerPrefsKey::PlayerCurrentExp(35.0f);
  // Whole numbers lose their decimals and fractions keep only the digits they need, so 0.1f reads
  // 0.1 and not 0.100000001.
  EXPECT_EQ(PlayerPrefsKey::ExperienceTextString(), "35 / 80");
  PlayerPrefsKey::PlayerCurrentExp(35.5f);
  EXPECT_EQ(PlayerPrefsKey::ExperienceTextString(), "35.5 / 80");
  PlayerPrefsKey::PlayerLevel(50);
  EXPECT_EQ(PlayerPrefsKey::MaxHealth(), 835);
  EXPECT_EQ(PlayerPrefsKey::MaxExp(), 12200.0f);
  PlayerPrefsKey::PlayerLevel(0);
  EXPECT_EQ(PlayerPrefsKey::MaxExp(), 80.0f) << "a damaged level reads the nearest entry";
  PlayerPrefsKey::PlayerCurrentExp(0.1f);
  EXPECT_EQ(PlayerPrefsKey::ExperienceTextString(), "0.1 / 80");
}

TEST(PlayerPrefsKey, ExperienceIsWrittenInPlainDecimalsAtAnySize) {
  struct Case {
    float value;
    const char* text;
  };
  // Common float formatting would switch to an exponent for values such as 2.5e7 or 0.0001; the
  // text shown to players must not.
  const Case cases[] = {{0.0f, "0"},          {35.5f, "35.5"},     {100000.0f, "100000"},
                        {2.5e7f, "25000000"}, {0.0001f, "0.0001"}, {-12.25f, "-12.25"}};
  for (const Case& c : cases) EXPECT_EQ(shortestDecimal(c.value), c.text) << c.value;
  EXPECT_EQ(std::stof(shortestDecimal(1e-30f)), 1e-30f) << "even a tiny value reads back the same";
}

TEST(PlayerPrefsKey, AchievementFlagsAndDogChange) {
  test::TestEngine t;
  PlayerPrefs::setInt("Ach_Ready_3", 1);
  PlayerPrefs::setInt("Ach_Claimed_4", 2);
  EXPECT_TRUE(PlayerPrefsKey::IsAchReady(3));
  // The stored 2 is non-zero, so a plain truth test on the flag would wrongly report the
  // achievement as claimed.
  EXPECT_FALSE(PlayerPrefsKey::IsAchClaimed(4)) << "only 1 means claimed";
  PlayerPrefsKey::SetAchProgress("Ach_AnimalKill", 12);
  EXPECT_EQ(PlayerPrefsKey::GetAchProgress("Ach_AnimalKill"), 12);

  // PlayerChange has two effects, storing the id and telling listeners. Collecting the ids shows
  // that the listener ran once and was given the new one.
  std::vector<int> told;
  PlayerPrefsKey::onPlayerChangeDelegate.add([&](int id) { told.push_back(id); });
  PlayerPrefsKey::PlayerChange(3);
  EXPECT_EQ(PlayerPrefs::getInt("CurrentDog", 0), 3);
  EXPECT_EQ(told, std::vector<int>{3});
}

// These fields and listener lists are static and outlive an engine. The inner scope ends the first
// run with everything changed, and the second engine must come up with the defaults and no
// listeners, or one run would leak into the next.
TEST(PlayerPrefsKey, RunValuesAndEventListenersStartOverWithEachEngine) {
  {
    test::TestEngine t;
    PlayerPrefsKey::TrialDogIndex = 4;
    PlayerPrefsKey::PreviousSelectedDogIndex = 1;
    PlayerPrefsKey::_sceneToLoad = "Scene6";
    PlayerPrefsKey::IsFirstLoad = false;
    PlayerPrefsKey::ShowAdsCount = 3;
    PlayerPrefsKey::onPlayerChangeDelegate.add([](int) {});
    GameEvents::OnAnimalKilled.add([] {});
    EXPECT_TRUE(PlayerPrefsKey::IsCharacterInTrial(4));
  }
  test::TestEngine t;
  EXPECT_EQ(PlayerPrefsKey::TrialDogIndex, -1);
  EXPECT_EQ(PlayerPrefsKey::PreviousSelectedDogIndex, -1);
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "GameScene");
  EXPECT_TRUE(PlayerPrefsKey::IsFirstLoad);
  EXPECT_EQ(PlayerPrefsKey::ShowAdsCount, 0);
  EXPECT_TRUE(PlayerPrefsKey::onPlayerChangeDelegate.empty());
  EXPECT_TRUE(GameEvents::OnAnimalKilled.empty());
  EXPECT_FALSE(PlayerPrefsKey::IsCharacterInTrial(4));
  PlayerPrefsKey::TrialDogIndex = 2;
  PlayerPrefsKey::ClearTrialState();
  EXPECT_EQ(PlayerPrefsKey::TrialDogIndex, -1);
}

}  // namespace
}  // namespace dogsim

namespace dogsim {
namespace {

// One row: the level written to the store, the level read back, and the health that goes with the
// level read.
struct StoredLevelCase {
  int stored;
  int read;
  int maxHealth;
};

class DamagedLevels : public ::testing::TestWithParam<StoredLevelCase> {};

TEST_P(DamagedLevels, AStoredLevelOutsideTheTableIsClampedWithItsHealth) {
  test::TestEngine t;
  const StoredLevelCase c = GetParam();
  PlayerPrefs::setInt("PlayerLevel", c.stored);
  EXPECT_EQ(PlayerPrefsKey::PlayerLevel(), c.read);
  EXPECT_EQ(PlayerPrefsKey::MaxHealth(), c.maxHealth);
  // Compares two truths: the log names the stored level exactly when clamping changed it, so a
  // valid level must stay unmentioned.
  EXPECT_EQ(t.log().containsFragment("stored PlayerLevel"), c.stored != c.read);
}

// Levels run from 1 to 50, so 0 and -7 read as 1, while 51 and the largest int read as 50. Level
// 12 is the control inside the range. The healths fit 100 + 15 * (level - 1): level 12 gives 265
// and level 50 gives 835.
INSTANTIATE_TEST_SUITE_P(Table, DamagedLevels,
                         ::testing::Values(StoredLevelCase{0, 1, 100}, StoredLevelCase{-7, 1, 100},
                                           StoredLevelCase{51, 50, 835}, StoredLevelCase{2147483647, 50, 835},
                                           StoredLevelCase{12, 12, 265}));

TEST(PlayerPrefsKeyMends, NoDogIsInTrialWhileNoTrialRuns) {
  test::TestEngine t;
  // -1 is also the value of TrialDogIndex when no trial runs, so a bare comparison of the two
  // would report a trial.
  EXPECT_FALSE(PlayerPrefsKey::IsCharacterInTrial(-1));
}

TEST(PlayerPrefsKeyMends, AStoredDogOutsideTheRosterReadsAsDogZero) {
  test::TestEngine t;
  // The roster is whatever dog templates are registered, here ids 0 to 2. That makes 3 the first
  // id past the end and -1 the first one below it.
  for (int i = 0; i < 3; ++i) {
    t.engine().resources().registerTemplate("GameScene/Dog" + std::to_string(i), [](GameObject&) {});
  }
  PlayerPrefs::setInt("CurrentDog", 2);
  EXPECT_EQ(PlayerPrefsKey::CurrentDog(), 2);
  for (int bad : {3, -1, 99}) {
    PlayerPrefs::setInt("CurrentDog", bad);
    EXPECT_EQ(PlayerPrefsKey::CurrentDog(), 0);
  }
}

TEST(GameLayers, EveryRunNamesTheGameLayers) {
  test::TestEngine t;
  EXPECT_EQ(LayerMask::nameToLayer("Car"), GameLayers::Car);
  EXPECT_EQ(LayerMask::layerToName(GameLayers::Player), "Player");
  EXPECT_EQ(GameLayers::NameOf(GameLayers::Water), "Water");
  // A layer number without a name gives an empty string, not an error.
  EXPECT_EQ(GameLayers::NameOf(31), "");
}

}  // namespace
}  // namespace dogsim
