#include "core/saved_key_catalogue.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "core/player_prefs_key.h"

namespace dogsim {
namespace {

constexpr double kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr double kMaxFloat = std::numeric_limits<float>::max();

SaveKeyRule count(const char* pattern) { return {pattern, SavedType::Int, 0, kMaxInt}; }
SaveKeyRule flag(const char* pattern) { return {pattern, SavedType::Int, 0, 1}; }
SaveKeyRule ints(const char* pattern, double min, double max) { return {pattern, SavedType::Int, min, max}; }
SaveKeyRule volume(const char* pattern) { return {pattern, SavedType::Float, 0, 1}; }
SaveKeyRule amount(const char* pattern) { return {pattern, SavedType::Float, 0, kMaxFloat}; }
SaveKeyRule text(const char* pattern, TextForm form) { return {pattern, SavedType::Text, 0, 0, form}; }

// Names with a leading "{id}" come last, since they would take any key.
std::vector<SaveKeyRule> buildRules() {
  return {
      count("GameCoins"),
      volume("MusicValue"),
      volume("SoundValue"),
      ints("TextSizeStep", 0, PlayerPrefsKey::TEXT_SIZE_STEPS - 1),
      flag("ColourBlindPalette"),
      ints("HungerValue", 0, 100),
      ints("SleepValue", 0, 100),
      ints("HappyValue", 0, 100),
      text("LastPlayTimestamp", TextForm::TickCount),
      text("PetCare_FeedCooldown", TextForm::TickCount),
      text("PetCare_SleepCooldown", TextForm::TickCount),
      text("PetCare_PlayCooldown", TextForm::TickCount),
      count("PetCare_SupplyUsedToday"),
      text("PetCare_SupplyDate", TextForm::LocalDate),
      text("DC_Date", TextForm::LocalDate),
      text("DC_Data", TextForm::Any),
      flag("DC_AllComplete"),
      ints("CheckIn_CurrentDay", 1, 7),
      text("CheckIn_LastDate", TextForm::LocalDate),
      flag("CheckIn_TodayClaimed"),
      text("CheckIn_MissedDate", TextForm::LocalDate),
      flag("Ach_Ready_{n}"),
      flag("Ach_Claimed_{n}"),
      ints("Ach_MaxLevel", 0, PlayerPrefsKey::MAX_LEVEL),
      count("Ach_AnimalKill"),
      count("Ach_BoneCollect"),
      count("Ach_CarDestroy"),
      count("Ach_CareMinutes"),
      count("Ach_DriveDistance"),
      count("Ach_QuestComplete"),
      count("Ach_SceneUnlock"),
      count("CurrentDog"),
      ints("StateDog_{n}", 0, 2),
      ints("PlayerLevel", 1, PlayerPrefsKey::MAX_LEVEL),
      amount("PlayerCurrentExp"),
      flag("Character_{id}_Unlocked"),
      flag("OutDoorLock{n}"),
      flag("LevelReward_{id}"),
      text("DailyReward_LastClaimDate", TextForm::LocalDate),
      flag("DailyReward_Chest1Claimed"),
      flag("DailyReward_Chest2Claimed"),
      text("ScreenshotShareDate", TextForm::CompactDate),
      ints("ScreenshotShareCount", 0, 3),
      amount("Rate_TotalPlaySeconds"),
      flag("Rate_HasShown"),
      volume("PuzzleMusicVolume"),
      volume("PuzzleSoundVolume"),
      text("PuzzleTextureName", TextForm::Any),
      ints("{id}index_{n}", 0, 3),
      text("{id}questData_{n}", TextForm::Any),
  };
}

}  // namespace

std::span<const SaveKeyRule> SavedKeyCatalogue::rules() {
  static const std::vector<SaveKeyRule> kRules = buildRules();
  return kRules;
}

}  // namespace dogsim
