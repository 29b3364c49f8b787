#pragma once

#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "progression/level_reward_config.h"
#include "screens/fallback_panel.h"

namespace dogsim {

class Button;
class GameObject;
class Text;
class Transform;

/// Unlocks the reward of each level the dog reaches, stores the unlock,
/// applies the one reward that needs setting up (slower care decay) and
/// shows the unlock popup. One manager for the whole run; a later one
/// removes itself.
class LevelRewardManager : public Behaviour {
 public:
  static Ref<LevelRewardManager> Instance;

  Ref<GameObject> popupInstance;
  Ref<Text> popupTitleText;
  Ref<Text> popupRewardName;
  Ref<Text> popupRewardDesc;
  Ref<Button> popupCloseBtn;

  LevelRewardManager();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Reads the store on every call, without allocating; needs no manager.
  static bool IsRewardUnlocked(std::string_view rewardId);

  /// Unlocks the rewards whose level is exactly `newLevel` and not yet unlocked.
  void OnLevelUp(int newLevel);
  void UnlockReward(const LevelRewardEntry& entry);
  void ApplyAllUnlockedRewards();
  void ApplyReward(std::string_view rewardId);
  void ShowUnlockPopup(const LevelRewardEntry& entry);
  void ClosePopup();

 private:
  void BindPopup(GameObject& popup);
  GameObject* BuildFallbackPopup(Transform& canvas);
  void WirePopup();
  void FillPopup();

  FallbackPanel popup_;
  const LevelRewardEntry* shown_ = nullptr;
};

}  // namespace dogsim
