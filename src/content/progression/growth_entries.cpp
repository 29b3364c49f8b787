#include "content/progression/growth_entries.h"

#include "content/progression/daily_reward_panel.h"
#include "content/progression/growth_entry_button.h"
#include "content/progression/growth_icons.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "progression/achievement_manager.h"
#include "progression/achievement_ui.h"
#include "progression/daily_challenge_manager.h"
#include "progression/daily_challenge_ui.h"
#include "progression/daily_check_in_manager.h"
#include "progression/daily_check_in_ui.h"

namespace dogsim {

void buildGrowthEntries(Transform& canvas) {
  buildDailyRewards(canvas);
  if (!AchievementManager::Instance) {
    GameObject::create("AchievementManager")->addComponent<AchievementManager>();
  }
  auto* achievements = GameObject::create("AchievementUI", &canvas)->addComponent<AchievementUI>();
  const GrowthEntry entry =
      buildGrowthEntryButton(canvas, "AchievementButton", "Trophies", growth_icons::kTrophy, 1);
  entry.button->onClick().add([ui = Ref<AchievementUI>(achievements)] {
    if (AchievementUI* panel = ui.get()) panel->TogglePanel();
  });
  if (!DailyChallengeManager::Instance) {
    GameObject::create("DailyChallengeManager")->addComponent<DailyChallengeManager>();
  }
  auto* challenges = GameObject::create("DailyChallengeUI", &canvas)->addComponent<DailyChallengeUI>();
  const GrowthEntry challengeEntry =
      buildGrowthEntryButton(canvas, "DailyChallengeButton", "Challenges", growth_icons::kTarget, 2);
  challengeEntry.button->onClick().add([ui = Ref<DailyChallengeUI>(challenges)] {
    if (DailyChallengeUI* panel = ui.get()) panel->TogglePanel();
  });
  GameObject::create("DailyCheckInManager", &canvas)->addComponent<DailyCheckInManager>();
  auto* checkIn = GameObject::create("DailyCheckInUI", &canvas)->addComponent<DailyCheckInUI>();
  const GrowthEntry checkInEntry =
      buildGrowthEntryButton(canvas, "DailyCheckInButton", "Check-In", growth_icons::kCalendar, 3);
  checkInEntry.button->onClick().add([ui = Ref<DailyCheckInUI>(checkIn)] {
    if (DailyCheckInUI* panel = ui.get()) panel->TogglePanel();
  });
}

}  // namespace dogsim
