#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Button;
class GameObject;
class Text;

/// The home screen's two daily chests: each opens once per calendar day for
/// a fixed number of coins. Every scene reference is optional.
class DailyRewardManager : public Behaviour {
 public:
  static Ref<DailyRewardManager> Instance;

  static constexpr const char* LAST_CLAIM_DATE_KEY = "DailyReward_LastClaimDate";
  static constexpr const char* CHEST1_CLAIMED_KEY = "DailyReward_Chest1Claimed";
  static constexpr const char* CHEST2_CLAIMED_KEY = "DailyReward_Chest2Claimed";

  Ref<GameObject> dailyRewardPanel;
  Ref<GameObject> rewardDisplayPanel;
  Ref<Button> chest1Button;
  Ref<Button> chest2Button;
  Ref<GameObject> chest1ClaimedIcon;
  Ref<GameObject> chest2ClaimedIcon;
  Ref<Text> rewardAmountText;
  Ref<GameObject> coinAnimationObj;
  int chest1RewardAmount = 100;
  int chest2RewardAmount = 200;
  Ref<Button> dailyRewardEntryButton;
  Ref<GameObject> redDotHint;

  bool IsChest1Claimed() const { return isChest1Claimed_; }
  bool IsChest2Claimed() const { return isChest2Claimed_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowDailyRewardPanel();
  void HideDailyRewardPanel();
  void CloseRewardDisplay();
  /// 1 or 2: opens that chest when it is still closed today.
  void OnChestClicked(int chestIndex);
  bool HasUnclaimedReward();

 private:
  void CheckAndResetDailyReward();
  void UpdateChestStates();
  void UpdateRedDotHint();
  void ClaimReward(int chestIndex, int rewardAmount);
  void ShowRewardDisplay(int rewardAmount);

  bool isChest1Claimed_ = false;
  bool isChest2Claimed_ = false;
};

}  // namespace dogsim
