/*
 * Pays one check-in reward per local calendar day and keeps the progress in player prefs.
 * RefreshState rebuilds the ladder day and the claimed flag from the stored date, and both ways of
 * claiming run it first, then GrantReward, then MarkClaimed. That order matters: GrantReward reads
 * the day RefreshState has just set, and the date and flag stored by MarkClaimed stop a second
 * payment on the same day.
 */
#include "progression/daily_check_in_manager.h"

#include <string>

#include "core/player_prefs_key.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/storage/player_prefs.h"
#include "progression/daily_check_in_config.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

Ref<DailyCheckInManager> DailyCheckInManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { DailyCheckInManager::Instance.reset(); }};

bool IsLadderDay(int day) { return day >= 1 && day <= DailyCheckInConfig::TotalDays; }

void TrackDesign(const std::string& eventName, int value) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventDesign(eventName, value);
  }
}

}  // namespace

void DailyCheckInManager::Awake() {
  // A second instance destroys its own game object and leaves Instance alone. Start and OnDestroy
  // repeat the identity check, so the duplicate neither refreshes the state nor clears the
  // survivor's reference.
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void DailyCheckInManager::Start() {
  if (Instance.get() == this) RefreshState();
}

void DailyCheckInManager::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void DailyCheckInManager::RefreshState() {
  const std::string today = Clock::localDate();
  const std::string last = PlayerPrefsKey::CheckIn_LastDate();
  // Before the first claim there is no date, and nothing is written here; MarkClaimed stores the
  // first one.
  if (last.empty()) {
    currentDay_ = 1;
    todayClaimed_ = false;
    return;
  }
  if (last == today) {
    const int stored = PlayerPrefsKey::CheckIn_CurrentDay();
    currentDay_ = IsLadderDay(stored) ? stored : 1;
    todayClaimed_ = PlayerPrefsKey::CheckIn_TodayClaimed() == 1;
    if (!IsLadderDay(stored)) SaveState();
    return;
  }
  const std::optional<DateTime> lastDate = parseDateText(last);
  // A date that can't be parsed restarts the ladder. SaveState leaves the date itself alone, so
  // this branch repeats until a claim replaces it.
  if (!lastDate) {
    currentDay_ = 1;
    todayClaimed_ = false;
    SaveState();
    return;
  }
  // Whole calendar days, so a day of 23 or 25 hours still counts as one.
  const long long gap = daysBetween(*lastDate, Clock::localNow());
  todayClaimed_ = false;
  PlayerPrefsKey::CheckIn_TodayClaimed(0);
  if (gap == 1) {
    const int stored = PlayerPrefsKey::CheckIn_CurrentDay();
    // After a claim of day 3 yesterday this gives 4, and after day 7 it gives 1. The new day is
    // deliberately not stored: the date still says yesterday, so a second refresh would turn a
    // stored 4 into 5.
    currentDay_ = stored >= DailyCheckInConfig::TotalDays || stored < 1 ? 1 : stored + 1;
  } else {
    // Every other gap lands here, including a negative one after the clock was set back.
    currentDay_ = 1;
    ReportMissed(gap);
    PlayerPrefsKey::CheckIn_CurrentDay(currentDay_);
  }
  PlayerPrefs::save();
}

void DailyCheckInManager::ReportMissed(long long gap) {
  const std::string today = Clock::localDate();
  // RefreshState can run many times before the next claim, so the stored date limits the event to
  // one per local day.
  if (PlayerPrefsKey::CheckIn_MissedDate() == today) return;
  PlayerPrefsKey::CheckIn_MissedDate(today);
  TrackDesign("CheckIn:Missed", static_cast<int>(gap));
}

bool DailyCheckInManager::HasUnclaimedReward() {
  RefreshState();
  return !todayClaimed_;
}

void DailyCheckInManager::SaveState() {
  PlayerPrefsKey::CheckIn_CurrentDay(currentDay_);
  PlayerPrefsKey::CheckIn_TodayClaimed(todayClaimed_ ? 1 : 0);
  PlayerPrefs::save();
}

void DailyCheckInManager::ClaimCheckIn() {
  // The date is read again at the click: a panel left open past midnight
  // claims the new day.
  RefreshState();
  if (todayClaimed_) return;
  GrantReward(DailyCheckInConfig::RewardOf(currentDay_), false);
  MarkClaimed();
}

void DailyCheckInManager::ClaimCheckInDouble() {
  RefreshState();
  if (todayClaimed_) return;
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr) {
    Log::warning("[DailyCheckIn] MobileAdsManager not available, granting normal reward");
    ClaimCheckIn();
    return;
  }
  // The ad callback may run after this object is gone, so it holds a Ref and tests it instead of
  // using the raw pointer.
  Ref<DailyCheckInManager> self = this;
  ads->ShowRewardedAd(
      [self] {
        DailyCheckInManager* manager = self.get();
        if (manager == nullptr) return;
        // While the ad played, midnight may have passed or the normal claim may have been used, so
        // day and flag are worked out again before paying.
        manager->RefreshState();
        if (manager->todayClaimed_) return;
        manager->GrantReward(DailyCheckInConfig::RewardOf(manager->currentDay_), true);
        manager->MarkClaimed();
      },
      nullptr);
}

void DailyCheckInManager::GrantReward(const DayReward& reward, bool doubled) {
  const int coins = doubled ? 2 * reward.coinAmount : reward.coinAmount;
  const std::string day = std::to_string(currentDay_);
  PlayerPrefsKey::AddGameCoins(coins, "CheckIn", "Day" + day);
  TrackDesign((doubled ? "CheckIn:ClaimAd:Day" : "CheckIn:Claim:Day") + day, coins);
  const std::string doubledNote = doubled ? " (doubled)" : "";
  switch (reward.rewardType) {
    case CheckInRewardType::CoinsAndRandomCharacter:
      Log::info("[DailyCheckIn] Random Character unlock granted");
      break;
    case CheckInRewardType::CoinsAndExpPotion:
      Log::info("[DailyCheckIn] EXP Potion granted" + doubledNote);
      break;
    case CheckInRewardType::CoinsAndSpeedPotion:
      Log::info("[DailyCheckIn] Speed Potion granted" + doubledNote);
      break;
    case CheckInRewardType::CoinsOnly:
      break;
  }
  Log::info("[DailyCheckIn] Day " + day + " claimed: " + std::to_string(coins) + " coins" +
            (doubled ? " (x2)" : ""));
}

void DailyCheckInManager::MarkClaimed() {
  todayClaimed_ = true;
  PlayerPrefsKey::CheckIn_LastDate(Clock::localDate());
  PlayerPrefsKey::CheckIn_TodayClaimed(1);
  PlayerPrefsKey::CheckIn_CurrentDay(currentDay_);
  PlayerPrefs::save();
  // Raised after the save, because a listener that calls RefreshState reads the stored values
  // back.
  OnCheckInStateChanged.raise();
}

}  // namespace dogsim
