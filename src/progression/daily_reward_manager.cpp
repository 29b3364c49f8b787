/*
 * Runs two coin chests that each open once per local calendar day. CheckAndResetDailyReward
 * compares the stored date with today and either clears both claimed flags or reloads them, and
 * clicks, opening the panel and HasUnclaimedReward go through it before they use the flags.
 * ClaimReward stores the flag, pays the coins and then brings buttons, icons and the red dot into
 * line.
 */
#include "progression/daily_reward_manager.h"

#include <string>

#include "core/player_prefs_key.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/panel_controls.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

using panel_controls::SetShown;

Ref<DailyRewardManager> DailyRewardManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { DailyRewardManager::Instance.reset(); }};

void SetClickable(const Ref<Button>& button, bool clickable) {
  if (Button* target = button.get()) target->setInteractable(clickable);
}

}  // namespace

void DailyRewardManager::Awake() { Instance = this; }

void DailyRewardManager::Start() {
  // Comes first because the two updates at the end draw from the flags it loads.
  CheckAndResetDailyReward();
  if (Button* chest = chest1Button.get()) chest->onClick().add([this] { OnChestClicked(1); });
  if (Button* chest = chest2Button.get()) chest->onClick().add([this] { OnChestClicked(2); });
  if (Button* entry = dailyRewardEntryButton.get()) entry->onClick().add([this] { ShowDailyRewardPanel(); });
  UpdateChestStates();
  UpdateRedDotHint();
}

void DailyRewardManager::OnDestroy() {
  // Awake takes over Instance unconditionally, so an older manager must not clear a newer one's
  // entry.
  if (Instance.get() == this) Instance.reset();
}

void DailyRewardManager::CheckAndResetDailyReward() {
  const std::string today = Clock::localDate();
  // The stored date is the day of the last reset, written even if no chest gets opened. Any
  // difference counts, so setting the clock back also reopens both chests.
  if (PlayerPrefs::getString(LAST_CLAIM_DATE_KEY, "") != today) {
    PlayerPrefs::setString(LAST_CLAIM_DATE_KEY, today);
    PlayerPrefs::setInt(CHEST1_CLAIMED_KEY, 0);
    PlayerPrefs::setInt(CHEST2_CLAIMED_KEY, 0);
    PlayerPrefs::save();
    isChest1Claimed_ = false;
    isChest2Claimed_ = false;
    Log::info("每日奖励已重置 - " + today);
    return;
  }
  isChest1Claimed_ = PlayerPrefs::getInt(CHEST1_CLAIMED_KEY, 0) == 1;
  isChest2Claimed_ = PlayerPrefs::getInt(CHEST2_CLAIMED_KEY, 0) == 1;
}

void DailyRewardManager::ShowDailyRewardPanel() {
  SetShown(dailyRewardPanel, true);
  // Hides the amount left showing from an earlier claim.
  SetShown(rewardDisplayPanel, false);
  CheckAndResetDailyReward();
  UpdateChestStates();
  UpdateRedDotHint();
}

void DailyRewardManager::HideDailyRewardPanel() {
  SetShown(dailyRewardPanel, false);
  SetShown(rewardDisplayPanel, false);
}

void DailyRewardManager::CloseRewardDisplay() { SetShown(rewardDisplayPanel, false); }

void DailyRewardManager::OnChestClicked(int chestIndex) {
  // The date is read again at the click: a panel left open past midnight
  // opens the new day's chest.
  CheckAndResetDailyReward();
  if (chestIndex == 1 && !isChest1Claimed_) {
    ClaimReward(1, chest1RewardAmount);
  } else if (chestIndex == 2 && !isChest2Claimed_) {
    ClaimReward(2, chest2RewardAmount);
  } else {
    // Reached for a chest already opened today and for an index other than 1 or 2. Nothing is
    // paid, but the widgets are redrawn from the flags just reloaded.
    UpdateChestStates();
    UpdateRedDotHint();
  }
}

bool DailyRewardManager::HasUnclaimedReward() {
  // This query can write to player prefs, since the first call on a new day performs the reset.
  CheckAndResetDailyReward();
  return !isChest1Claimed_ || !isChest2Claimed_;
}

void DailyRewardManager::UpdateChestStates() {
  SetClickable(chest1Button, !isChest1Claimed_);
  SetClickable(chest2Button, !isChest2Claimed_);
  SetShown(chest1ClaimedIcon, isChest1Claimed_);
  SetShown(chest2ClaimedIcon, isChest2Claimed_);
}

void DailyRewardManager::UpdateRedDotHint() { SetShown(redDotHint, !isChest1Claimed_ || !isChest2Claimed_); }

void DailyRewardManager::ClaimReward(int chestIndex, int rewardAmount) {
  (chestIndex == 1 ? isChest1Claimed_ : isChest2Claimed_) = true;
  // The claimed flag is saved before the coins are added, so a repeated click finds the chest
  // opened. An index other than 1 would count as chest 2 here; OnChestClicked passes only 1 or 2.
  PlayerPrefs::setInt(chestIndex == 1 ? CHEST1_CLAIMED_KEY : CHEST2_CLAIMED_KEY, 1);
  PlayerPrefs::save();
  const std::string index = std::to_string(chestIndex);
  PlayerPrefsKey::AddGameCoins(rewardAmount, "DailyChest", "Chest" + index);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventDesign("DailyChest:Claim:" + index, rewardAmount);
  }
  UpdateChestStates();
  UpdateRedDotHint();
  ShowRewardDisplay(rewardAmount);
  Log::info("领取宝箱" + index + "奖励: " + std::to_string(rewardAmount) + "金币");
}

void DailyRewardManager::ShowRewardDisplay(int rewardAmount) {
  SetShown(rewardDisplayPanel, true);
  if (Text* amount = rewardAmountText.get()) amount->setText("+" + std::to_string(rewardAmount));
  if (GameObject* coins = coinAnimationObj.get()) {
    // The object may still be active from the previous chest. Switching it off first makes the
    // activation a real change, so whatever starts on activation starts again.
    coins->setActive(false);
    coins->setActive(true);
  }
}

}  // namespace dogsim
