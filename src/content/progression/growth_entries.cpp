#include "content/progression/growth_entries.h"

#include <functional>

#include "content/progression/daily_reward_panel.h"
#include "content/progression/growth_entry_button.h"
#include "content/progression/growth_icons.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "progression/achievement_manager.h"
#include "progression/achievement_ui.h"
#include "progression/daily_challenge_manager.h"
#include "progression/daily_challenge_ui.h"
#include "progression/daily_check_in_manager.h"
#include "progression/daily_check_in_ui.h"
#include "progression/rate_manager.h"
#include "progression/screenshot_manager.h"
#include "screens/red_dot_refresher.h"

namespace dogsim {

namespace {

template <typename Manager>
void EnsureManager(const char* name) {
  if (!Manager::Instance) GameObject::create(name)->addComponent<Manager>();
}

/// An entry that toggles a panel component made under the canvas.
template <typename Panel>
GameObject* PanelEntry(Transform& canvas, const char* objectName, const char* buttonName, const char* label,
                       const char* icon, int slot) {
  auto* panel = GameObject::create(objectName, &canvas)->addComponent<Panel>();
  const GrowthEntry entry = buildGrowthEntryButton(canvas, buttonName, label, icon, slot);
  entry.button->onClick().add([ui = Ref<Panel>(panel)] {
    if (Panel* shown = ui.get()) shown->TogglePanel();
  });
  return entry.redDot;
}

void ActionEntry(Transform& canvas, const char* buttonName, const char* label, const char* icon, int slot,
                 std::function<void()> action) {
  const GrowthEntry entry = buildGrowthEntryButton(canvas, buttonName, label, icon, slot);
  entry.redDot->setActive(false);
  entry.button->onClick().add(std::move(action));
}

void TakeScreenshot() {
  if (!ScreenshotManager::Instance) {
    GameObject::create("ScreenshotManager")->addComponent<ScreenshotManager>();
  }
  ScreenshotManager::Instance->TakeScreenshot();
}

void Rate() {
  if (RateManager* rate = RateManager::Instance.get()) {
    rate->ManualRate();
  } else {
    UrlOpener::OpenURL("market://details?id=" + Application::identifier());
  }
}

}  // namespace

void buildGrowthEntries(Transform& canvas) {
  buildDailyRewards(canvas);
  EnsureManager<AchievementManager>("AchievementManager");
  EnsureManager<DailyChallengeManager>("DailyChallengeManager");
  EnsureManager<RateManager>("RateManager");
  GameObject::create("DailyCheckInManager", &canvas)->addComponent<DailyCheckInManager>();
  auto* dots = GameObject::create("GrowthRedDots", &canvas)->addComponent<RedDotRefresher>();
  dots->dots.push_back({PanelEntry<AchievementUI>(canvas, "AchievementUI", "AchievementButton", "Trophies",
                                                  growth_icons::kTrophy, 1),
                        [] {
                          return AchievementManager::Instance &&
                                 AchievementManager::Instance->HasUnclaimedAchievements();
                        }});
  dots->dots.push_back({PanelEntry<DailyChallengeUI>(canvas, "DailyChallengeUI", "DailyChallengeButton",
                                                     "Challenges", growth_icons::kTarget, 2),
                        [] {
                          return DailyChallengeManager::Instance &&
                                 DailyChallengeManager::Instance->HasUnclaimedRewards();
                        }});
  dots->dots.push_back(
      {PanelEntry<DailyCheckInUI>(canvas, "DailyCheckInUI", "DailyCheckInButton", "Check-In",
                                  growth_icons::kCalendar, 3),
       [] { return DailyCheckInManager::Instance && DailyCheckInManager::Instance->HasUnclaimedReward(); }});
  ActionEntry(canvas, "ShareEntryButton", "Share", growth_icons::kShare, 4, TakeScreenshot);
  ActionEntry(canvas, "RateEntryButton", "Rate", growth_icons::kStar, 5, Rate);
}

}  // namespace dogsim
