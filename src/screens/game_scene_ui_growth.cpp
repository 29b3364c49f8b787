#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "progression/achievement_manager.h"
#include "progression/achievement_ui.h"
#include "progression/auto_check_in.h"
#include "progression/daily_challenge_manager.h"
#include "progression/daily_challenge_ui.h"
#include "progression/daily_check_in_manager.h"
#include "progression/daily_check_in_ui.h"
#include "progression/level_reward_manager.h"
#include "screens/game_scene_ui.h"
#include "screens/panel_controls.h"
#include "screens/panel_lookup.h"
#include "screens/red_dot_refresher.h"

namespace dogsim {

namespace {

template <typename Manager>
void EnsureManager(const char* name) {
  if (!Manager::Instance) GameObject::create(name)->addComponent<Manager>();
}

template <typename Panel>
Ref<Panel> EnsurePanel(Transform& home, const char* name) {
  if (!Panel::Instance) GameObject::create(name, &home)->template addComponent<Panel>();
  return Panel::Instance;
}

/// The entry button of the scene, else one made from its template under the canvas.
void FindEntry(Ref<Button>& button, Ref<GameObject>& redDot, const std::string& name, const char* dotName,
               Transform* canvas) {
  if (button) return;
  GameObject* entry = PanelLookup::FindInScene(name);
  if (entry == nullptr && canvas != nullptr) {
    entry = Resources::Instantiate(Resources::Load("GrowthIncentive/" + name), canvas);
    if (entry != nullptr) entry->setName(name);
  }
  if (entry == nullptr) return;
  button = entry->getComponent<Button>();
  redDot = PanelLookup::FindDeep(entry, dotName);
}

bool ChallengesWaiting() {
  return DailyChallengeManager::Instance && DailyChallengeManager::Instance->HasUnclaimedRewards();
}

bool AchievementsWaiting() {
  return AchievementManager::Instance && AchievementManager::Instance->HasUnclaimedAchievements();
}

bool CheckInWaiting() {
  return DailyCheckInManager::Instance && DailyCheckInManager::Instance->HasUnclaimedReward();
}

}  // namespace

void GameSceneUI::SetUpGrowth() {
  CreateGrowthObjects();
  FindEntryButtons();
  WireEntryButtons();
  StartRedDots();
  GameObject::create("AutoCheckIn", &transform())->addComponent<AutoCheckIn>();
}

void GameSceneUI::CreateGrowthObjects() {
  EnsureManager<DailyChallengeManager>("DailyChallengeManager");
  EnsureManager<AchievementManager>("AchievementManager");
  EnsureManager<LevelRewardManager>("LevelRewardManager");
  dailyChallengeUI = EnsurePanel<DailyChallengeUI>(transform(), "DailyChallengeUI");
  achievementUI = EnsurePanel<AchievementUI>(transform(), "AchievementUI");
  EnsureManager<DailyCheckInManager>("DailyCheckInManager");
  dailyCheckInUI = EnsurePanel<DailyCheckInUI>(transform(), "DailyCheckInUI");
}

Transform* GameSceneUI::EntryCanvas() {
  if (auto* own = getComponentInParent<Canvas>()) return &own->transform();
  Canvas* any = PanelLookup::FindMainCanvas();
  return any != nullptr ? &any->transform() : nullptr;
}

void GameSceneUI::FindEntryButtons() {
  Transform* canvas = EntryCanvas();
  FindEntry(dailyChallengeEntryBtn, dailyChallengeRedDot, "DailyChallengeEntryBtn", "DailyChallengeRedDot",
            canvas);
  FindEntry(achievementEntryBtn, achievementRedDot, "AchievementEntryBtn", "AchievementRedDot", canvas);
  FindEntry(checkInEntryBtn, checkInRedDot, "DailyCheckInEntryBtn", "CheckInRedDot", canvas);
}

void GameSceneUI::WireEntryButtons() {
  panel_controls::OnClick(dailyChallengeEntryBtn, [self = Ref<GameSceneUI>(this)] {
    if (GameSceneUI* ui = self.get(); ui != nullptr && ui->dailyChallengeUI) {
      ui->dailyChallengeUI->TogglePanel();
    }
  });
  panel_controls::OnClick(achievementEntryBtn, [self = Ref<GameSceneUI>(this)] {
    if (GameSceneUI* ui = self.get(); ui != nullptr && ui->achievementUI) ui->achievementUI->TogglePanel();
  });
  panel_controls::OnClick(checkInEntryBtn, [self = Ref<GameSceneUI>(this)] {
    if (GameSceneUI* ui = self.get(); ui != nullptr && ui->dailyCheckInUI) ui->dailyCheckInUI->TogglePanel();
  });
}

void GameSceneUI::StartRedDots() {
  auto* dots = GameObject::create("GrowthRedDots", &transform())->addComponent<RedDotRefresher>();
  dots->firstDelay = kRedDotFirstDelay;
  dots->dots = {{dailyChallengeRedDot, ChallengesWaiting},
                {achievementRedDot, AchievementsWaiting},
                {checkInRedDot, CheckInWaiting}};
}

}  // namespace dogsim
