#include "core/player_prefs_key.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/run_statics.h"
#include "platform/storage/player_prefs.h"

namespace dogsim {
namespace {

const RunStaticsRegistrar kResetRunValues{PlayerPrefsKey::ResetRunValues};

int clampStat(int value) { return std::clamp(value, 0, 100); }

}  // namespace

std::string PlayerPrefsKey::_sceneToLoad = "GameScene";
std::string PlayerPrefsKey::_previousScene;
Event<int> PlayerPrefsKey::onPlayerChangeDelegate;
Event<int, std::string_view, std::string_view> PlayerPrefsKey::OnCoinFlow;
int PlayerPrefsKey::TrialDogIndex = -1;
int PlayerPrefsKey::PreviousSelectedDogIndex = -1;
bool PlayerPrefsKey::IsFirstLoad = true;
bool PlayerPrefsKey::isFirstShowRewardAds = true;
int PlayerPrefsKey::ShowAdsCount = 0;
Rect PlayerPrefsKey::SafeArea;

const std::array<int, PlayerPrefsKey::MAX_LEVEL> PlayerPrefsKey::PlayerLevelExp = {
    80,   160,  300,   550,   750,   900,   1200,  1500,  1700,  2000,  2200, 2500, 2700,
    3000, 3200, 3500,  3750,  4000,  4200,  4450,  4700,  5000,  5300,  5500, 5800, 6000,
    6250, 6500, 6750,  7000,  7300,  7500,  7800,  8100,  8300,  8600,  8800, 9000, 9300,
    9500, 9700, 10000, 10200, 10500, 10700, 11000, 11300, 11500, 11800, 12200};

void PlayerPrefsKey::ResetRunValues() {
  _sceneToLoad = "GameScene";
  _previousScene.clear();
  onPlayerChangeDelegate.clear();
  OnCoinFlow.clear();
  TrialDogIndex = -1;
  PreviousSelectedDogIndex = -1;
  IsFirstLoad = true;
  isFirstShowRewardAds = true;
  ShowAdsCount = 0;
  SafeArea = {};
}

int PlayerPrefsKey::GetGameCoins() { return PlayerPrefs::getInt("GameCoins", 200); }

void PlayerPrefsKey::AddGameCoins(int coins, std::string_view itemType, std::string_view itemId) {
  std::int64_t balance = static_cast<std::int64_t>(GetGameCoins()) + coins;
  balance = std::clamp<std::int64_t>(balance, 0, INT32_MAX);
  PlayerPrefs::setInt("GameCoins", static_cast<int>(balance));
  if (coins == 0 || itemType.empty()) return;
  OnCoinFlow.raise(coins, itemType, itemId.empty() ? std::string_view("Default") : itemId);
}

float PlayerPrefsKey::MusicValue() { return PlayerPrefs::getFloat("MusicValue", 1.0f); }
void PlayerPrefsKey::MusicValue(float value) { PlayerPrefs::setFloat("MusicValue", value); }
float PlayerPrefsKey::SoundValue() { return PlayerPrefs::getFloat("SoundValue", 1.0f); }
void PlayerPrefsKey::SoundValue(float value) { PlayerPrefs::setFloat("SoundValue", value); }

int PlayerPrefsKey::TextSizeStep() {
  const int step = PlayerPrefs::getInt("TextSizeStep", 0);
  return step >= 0 && step < TEXT_SIZE_STEPS ? step : 0;
}
void PlayerPrefsKey::TextSizeStep(int step) {
  PlayerPrefs::setInt("TextSizeStep", std::clamp(step, 0, TEXT_SIZE_STEPS - 1));
}
bool PlayerPrefsKey::ColourBlindPalette() { return PlayerPrefs::getInt("ColourBlindPalette", 0) == 1; }
void PlayerPrefsKey::ColourBlindPalette(bool on) { PlayerPrefs::setInt("ColourBlindPalette", on ? 1 : 0); }

int PlayerPrefsKey::HungerValue() { return PlayerPrefs::getInt("HungerValue", 80); }
void PlayerPrefsKey::HungerValue(int value) { PlayerPrefs::setInt("HungerValue", clampStat(value)); }
int PlayerPrefsKey::SleepValue() { return PlayerPrefs::getInt("SleepValue", 80); }
void PlayerPrefsKey::SleepValue(int value) { PlayerPrefs::setInt("SleepValue", clampStat(value)); }
int PlayerPrefsKey::HappyValue() { return PlayerPrefs::getInt("HappyValue", 80); }
void PlayerPrefsKey::HappyValue(int value) { PlayerPrefs::setInt("HappyValue", clampStat(value)); }

std::string PlayerPrefsKey::LastPlayTimestamp() { return PlayerPrefs::getString("LastPlayTimestamp", ""); }
void PlayerPrefsKey::LastPlayTimestamp(std::string_view ticks) {
  PlayerPrefs::setString("LastPlayTimestamp", ticks);
}
std::string PlayerPrefsKey::PetCare_FeedCooldown() {
  return PlayerPrefs::getString("PetCare_FeedCooldown", "");
}
void PlayerPrefsKey::PetCare_FeedCooldown(std::string_view ticks) {
  PlayerPrefs::setString("PetCare_FeedCooldown", ticks);
}
void PlayerPrefsKey::PetCare_FeedCooldownInto(std::string& ticks) {
  PlayerPrefs::readString("PetCare_FeedCooldown", "", ticks);
}
std::string PlayerPrefsKey::PetCare_SleepCooldown() {
  return PlayerPrefs::getString("PetCare_SleepCooldown", "");
}
void PlayerPrefsKey::PetCare_SleepCooldown(std::string_view ticks) {
  PlayerPrefs::setString("PetCare_SleepCooldown", ticks);
}
void PlayerPrefsKey::PetCare_SleepCooldownInto(std::string& ticks) {
  PlayerPrefs::readString("PetCare_SleepCooldown", "", ticks);
}
std::string PlayerPrefsKey::PetCare_PlayCooldown() {
  return PlayerPrefs::getString("PetCare_PlayCooldown", "");
}
void PlayerPrefsKey::PetCare_PlayCooldown(std::string_view ticks) {
  PlayerPrefs::setString("PetCare_PlayCooldown", ticks);
}
void PlayerPrefsKey::PetCare_PlayCooldownInto(std::string& ticks) {
  PlayerPrefs::readString("PetCare_PlayCooldown", "", ticks);
}
int PlayerPrefsKey::PetCare_SupplyUsedToday() { return PlayerPrefs::getInt("PetCare_SupplyUsedToday", 0); }
void PlayerPrefsKey::PetCare_SupplyUsedToday(int count) {
  PlayerPrefs::setInt("PetCare_SupplyUsedToday", count);
}
std::string PlayerPrefsKey::PetCare_SupplyDate() { return PlayerPrefs::getString("PetCare_SupplyDate", ""); }
void PlayerPrefsKey::PetCare_SupplyDate(std::string_view date) {
  PlayerPrefs::setString("PetCare_SupplyDate", date);
}

std::string PlayerPrefsKey::DC_Date() { return PlayerPrefs::getString("DC_Date", ""); }
void PlayerPrefsKey::DC_Date(std::string_view date) { PlayerPrefs::setString("DC_Date", date); }
std::string PlayerPrefsKey::DC_Data() { return PlayerPrefs::getString("DC_Data", ""); }
void PlayerPrefsKey::DC_Data(std::string_view data) { PlayerPrefs::setString("DC_Data", data); }
int PlayerPrefsKey::DC_AllComplete() { return PlayerPrefs::getInt("DC_AllComplete", 0); }
void PlayerPrefsKey::DC_AllComplete(int value) { PlayerPrefs::setInt("DC_AllComplete", value); }
int PlayerPrefsKey::CheckIn_CurrentDay() { return PlayerPrefs::getInt("CheckIn_CurrentDay", 1); }
void PlayerPrefsKey::CheckIn_CurrentDay(int day) { PlayerPrefs::setInt("CheckIn_CurrentDay", day); }
std::string PlayerPrefsKey::CheckIn_LastDate() { return PlayerPrefs::getString("CheckIn_LastDate", ""); }
void PlayerPrefsKey::CheckIn_LastDate(std::string_view date) {
  PlayerPrefs::setString("CheckIn_LastDate", date);
}
int PlayerPrefsKey::CheckIn_TodayClaimed() { return PlayerPrefs::getInt("CheckIn_TodayClaimed", 0); }
void PlayerPrefsKey::CheckIn_TodayClaimed(int value) { PlayerPrefs::setInt("CheckIn_TodayClaimed", value); }
std::string PlayerPrefsKey::CheckIn_MissedDate() { return PlayerPrefs::getString("CheckIn_MissedDate", ""); }
void PlayerPrefsKey::CheckIn_MissedDate(std::string_view date) {
  PlayerPrefs::setString("CheckIn_MissedDate", date);
}

int PlayerPrefsKey::GetAchProgress(std::string_view trackingKey) {
  return PlayerPrefs::getInt(trackingKey, 0);
}
void PlayerPrefsKey::SetAchProgress(std::string_view trackingKey, int value) {
  PlayerPrefs::setInt(trackingKey, value);
}
bool PlayerPrefsKey::IsAchReady(int id) {
  return PlayerPrefs::getInt("Ach_Ready_" + std::to_string(id), 0) == 1;
}
bool PlayerPrefsKey::IsAchClaimed(int id) {
  return PlayerPrefs::getInt("Ach_Claimed_" + std::to_string(id), 0) == 1;
}

void PlayerPrefsKey::PlayerChange(int id) {
  PlayerPrefs::setInt("CurrentDog", id);
  onPlayerChangeDelegate.raise(id);
}

int PlayerPrefsKey::PlayerLevel() {
  const int stored = PlayerPrefs::getInt("PlayerLevel", 1);
  const int kept = std::clamp(stored, 1, MAX_LEVEL);
  if (kept != stored) {
    Log::warning("[PlayerPrefsKey] stored PlayerLevel " + std::to_string(stored) + " is outside 1.." +
                 std::to_string(MAX_LEVEL) + "; " + std::to_string(kept) + " is used");
  }
  return kept;
}
void PlayerPrefsKey::PlayerLevel(int level) { PlayerPrefs::setInt("PlayerLevel", level); }
float PlayerPrefsKey::PlayerCurrentExp() { return PlayerPrefs::getFloat("PlayerCurrentExp", 1.0f); }
void PlayerPrefsKey::PlayerCurrentExp(float exp) { PlayerPrefs::setFloat("PlayerCurrentExp", exp); }

float PlayerPrefsKey::MaxExp() {
  const int index = PlayerLevel() - 1;
  return static_cast<float>(PlayerLevelExp[static_cast<std::size_t>(index)]);
}

std::string PlayerPrefsKey::ExperienceTextString() {
  return shortestDecimal(PlayerCurrentExp()) + " / " + shortestDecimal(MaxExp());
}

int PlayerPrefsKey::MaxHealth() { return PlayerLevel() * 15 + 85; }

bool PlayerPrefsKey::IsCharacterInTrial(int dogIndex) {
  return TrialDogIndex >= 0 && dogIndex == TrialDogIndex;
}

int PlayerPrefsKey::CurrentDog() {
  const int stored = PlayerPrefs::getInt("CurrentDog", 0);
  // The roster is the folder of home-screen dog templates; without it only a negative index is refused.
  const auto rosterSize = static_cast<int>(Resources::LoadAll("GameScene").size());
  if (stored >= 0 && (rosterSize == 0 || stored < rosterSize)) return stored;
  Log::warning("[PlayerPrefsKey] stored CurrentDog " + std::to_string(stored) +
               " is outside the roster; dog 0 is used");
  return 0;
}

void PlayerPrefsKey::ClearTrialState() {
  TrialDogIndex = -1;
  PreviousSelectedDogIndex = -1;
}

std::string shortestDecimal(float value) {
  // Fixed notation, never "1e+05"; the smallest floats need about 50 characters.
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return ec == std::errc{} ? std::string(text, end) : std::string("0");
}

}  // namespace dogsim
