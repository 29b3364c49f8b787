#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/engine/rect.h"

namespace dogsim {

/// The catalogue of the core saved state: every key of coins, volumes,
/// care stats and their timestamps, the selected dog, level and experience,
/// with typed reads and writes and their defaults and clamps; and the values
/// that several screens share for the length of a run.
class PlayerPrefsKey {
 public:
  PlayerPrefsKey() = delete;

  static constexpr int MAX_LEVEL = 50;

  // Values of the run; every new engine sets them back to their defaults.
  static std::string _sceneToLoad;
  static std::string _previousScene;
  static Event<int> onPlayerChangeDelegate;
  static int TrialDogIndex;
  static int PreviousSelectedDogIndex;
  static bool IsFirstLoad;
  static bool isFirstShowRewardAds;
  static int ShowAdsCount;
  static Rect SafeArea;
  /// Raised by `AddGameCoins` for every reported coin flow: the change, the
  /// item type and the item id ("Default" when none was given). Analytics
  /// listens, so saved state depends on nothing above it.
  static Event<int, std::string_view, std::string_view> OnCoinFlow;
  /// Experience needed to leave level n is PlayerLevelExp[n - 1].
  static const std::array<int, MAX_LEVEL> PlayerLevelExp;

  static int GetGameCoins();
  /// Stores max(0, balance + coins); a spend larger than the balance leaves 0.
  static void AddGameCoins(int coins, std::string_view itemType, std::string_view itemId);

  static float MusicValue();
  static void MusicValue(float value);
  static float SoundValue();
  static void SoundValue(float value);

  /// Text size step: 0 normal, 1 large, 2 largest; stored steps outside
  /// that read as normal.
  static constexpr int TEXT_SIZE_STEPS = 3;
  static int TextSizeStep();
  static void TextSizeStep(int step);
  static bool ColourBlindPalette();
  static void ColourBlindPalette(bool on);

  static int HungerValue();
  static void HungerValue(int value);
  static int SleepValue();
  static void SleepValue(int value);
  static int HappyValue();
  static void HappyValue(int value);

  static std::string LastPlayTimestamp();
  static void LastPlayTimestamp(std::string_view ticks);
  static std::string PetCare_FeedCooldown();
  static void PetCare_FeedCooldown(std::string_view ticks);
  static void PetCare_FeedCooldownInto(std::string& ticks);
  static std::string PetCare_SleepCooldown();
  static void PetCare_SleepCooldown(std::string_view ticks);
  static void PetCare_SleepCooldownInto(std::string& ticks);
  static std::string PetCare_PlayCooldown();
  static void PetCare_PlayCooldown(std::string_view ticks);
  static void PetCare_PlayCooldownInto(std::string& ticks);
  static int PetCare_SupplyUsedToday();
  static void PetCare_SupplyUsedToday(int count);
  static std::string PetCare_SupplyDate();
  static void PetCare_SupplyDate(std::string_view date);

  static std::string DC_Date();
  static void DC_Date(std::string_view date);
  static std::string DC_Data();
  static void DC_Data(std::string_view data);
  static int DC_AllComplete();
  static void DC_AllComplete(int value);
  static int CheckIn_CurrentDay();
  static void CheckIn_CurrentDay(int day);
  static std::string CheckIn_LastDate();
  static void CheckIn_LastDate(std::string_view date);
  static int CheckIn_TodayClaimed();
  static void CheckIn_TodayClaimed(int value);
  /// The local date on which a missed check-in day was last reported.
  static std::string CheckIn_MissedDate();
  static void CheckIn_MissedDate(std::string_view date);

  static int GetAchProgress(std::string_view trackingKey);
  static void SetAchProgress(std::string_view trackingKey, int value);
  static bool IsAchReady(int id);
  static bool IsAchClaimed(int id);

  /// Stores the dog as "CurrentDog" and tells the dog-change listeners.
  static void PlayerChange(int id);

  /// The stored level kept within 1..MAX_LEVEL.
  static int PlayerLevel();
  static void PlayerLevel(int level);
  static float PlayerCurrentExp();
  static void PlayerCurrentExp(float exp);
  /// Experience needed to leave the stored level.
  static float MaxExp();
  /// "35 / 80": current experience and MaxExp, each in its shortest form.
  static std::string ExperienceTextString();
  static int MaxHealth();

  /// False while no trial runs.
  static bool IsCharacterInTrial(int dogIndex);
  /// The stored "CurrentDog"; an index outside the roster reads as dog 0.
  static int CurrentDog();
  static void ClearTrialState();

  /// Keys built from a prefix and a number, written in plain decimal.
  static std::string StateDogKey(int index) { return "StateDog_" + std::to_string(index); }

  /// Sets every run value back to its default.
  static void ResetRunValues();
};

/// The shortest decimal text that reads back as the same float ("35", "35.5").
std::string shortestDecimal(float value);

}  // namespace dogsim
