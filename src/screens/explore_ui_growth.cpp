/*
 * Sets up the HUD's daily challenge and screenshot entries and the managers behind them.
 * GrowthSetup, called from Start, first makes sure that the managers exist and then wires the
 * buttons. An entry comes from the field set on the map, else from a scene object of a known name,
 * else from a template; the screenshot button can finally be built in code. Clicks are passed on
 * to the challenge panel or the screenshot manager, while a routine polls for unclaimed rewards to
 * drive the red dot.
 */
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/achievement_manager.h"
#include "progression/daily_challenge_manager.h"
#include "progression/daily_challenge_ui.h"
#include "progression/level_reward_manager.h"
#include "progression/screenshot_manager.h"
#include "screens/explore_ui.h"
#include "screens/fallback_panel_builder.h"
#include "screens/panel_lookup.h"

// The HUD's share of the daily incentives: their managers, the daily
// challenges entry with its red dot and the screenshot button.
namespace dogsim {

namespace {

constexpr float kFirstRedDotRefresh = 2.0f;
// Together with the first delay this checks at 2, 7, 12 seconds and so on; a claimed reward can
// keep its dot for up to five seconds.
constexpr float kRedDotRefreshInterval = 5.0f;

// Reuses a manager that is already registered, so entering another map does not add a second one.
// Otherwise it puts a new one on an object of its own.
template <typename Manager>
Manager* EnsureManager(const char* name) {
  if (Manager* existing = Manager::Instance.get()) return existing;
  return GameObject::create(name)->addComponent<Manager>();
}

/// The scene's object of that name, else a copy of the template under the
/// HUD's canvas (or any canvas); null when neither exists.
GameObject* FindOrMakeEntry(const char* name, const char* templatePath, Transform& hud) {
  if (GameObject* found = PanelLookup::FindInScene(name)) return found;
  const Template* entry = Resources::Load(templatePath);
  if (entry == nullptr) return nullptr;
  Canvas* canvas = hud.gameObject().getComponentInParent<Canvas>();
  if (canvas == nullptr) canvas = PanelLookup::FindMainCanvas();
  if (canvas == nullptr) return nullptr;
  GameObject* made = Resources::Instantiate(entry, &canvas->transform());
  // The copy takes the searched name, so a later FindInScene for that name can match it instead of
  // making another.
  made->setName(name);
  return made;
}

}  // namespace

void ExploreUI::GrowthSetup() {
  dailyChallengeManager = EnsureManager<DailyChallengeManager>("DailyChallengeManager");
  EnsureManager<LevelRewardManager>("LevelRewardManager");
  EnsureManager<AchievementManager>("AchievementManager");
  if (!DailyChallengeUI::Instance) {
    GameObject::create("DailyChallengeUI", &transform())->addComponent<DailyChallengeUI>();
  }
  // Read back from Instance rather than from addComponent, so one line serves both the panel just
  // made and one that was there before.
  dailyChallengeUI = DailyChallengeUI::Instance;
  DailyChallengeEntrySetup();
  ScreenshotSetup();
}

void ExploreUI::DailyChallengeEntrySetup() {
  if (!dailyChallengeButton) {
    GameObject* entry =
        FindOrMakeEntry("DailyChallengeEntryBtn", "GrowthIncentive/DailyChallengeEntryBtn", transform());
    // Without an entry there is no dot to update either, so the polling routine is not started.
    if (entry == nullptr) return;
    dailyChallengeButton = entry->getComponent<Button>();
    // Looked up only for an entry found or made here; a button set on the map keeps the dot set
    // beside it.
    dailyChallengeRedDot = PanelLookup::FindDeep(entry, "DailyChallengeRedDot");
  }
  if (Button* button = dailyChallengeButton.get()) {
    Ref<ExploreUI> self = this;
    button->onClick().add([self] {
      if (ExploreUI* hud = self.get()) hud->OnDailyChallengeClick();
    });
  }
  startRoutine(RefreshChallengeRedDot());
}

Routine ExploreUI::RefreshChallengeRedDot() {
  co_await WaitForSeconds(kFirstRedDotRefresh);
  for (;;) {
    // Manager and dot are fetched anew in each round, since either may go while the routine waits.
    // Without a manager the dot is switched off.
    const DailyChallengeManager* manager = dailyChallengeManager.get();
    if (GameObject* dot = dailyChallengeRedDot.get()) {
      dot->setActive(manager != nullptr && manager->HasUnclaimedRewards());
    }
    co_await WaitForSeconds(kRedDotRefreshInterval);
  }
}

void ExploreUI::OnDailyChallengeClick() {
  if (DailyChallengeUI* panel = dailyChallengeUI.get()) panel->TogglePanel();
}

void ExploreUI::ScreenshotSetup() {
  // Comes before the button search, so the manager exists even when no button can be made.
  EnsureManager<ScreenshotManager>("ScreenshotManager");
  if (!screenshotButton) {
    GameObject* entry = FindOrMakeEntry("ScreenshotEntryBtn", "Screenshot/ScreenshotEntryBtn", transform());
    // Last resort when neither the scene nor the templates have the button; it fails only when
    // there is no canvas to put it on.
    if (entry == nullptr) entry = BuildFallbackScreenshotButton();
    if (entry == nullptr) return;
    screenshotButton = entry->getComponent<Button>();
  }
  if (Button* button = screenshotButton.get()) {
    Ref<ExploreUI> self = this;
    button->onClick().add([self] {
      if (ExploreUI* hud = self.get()) hud->OnScreenshotClick();
    });
  }
}

GameObject* ExploreUI::BuildFallbackScreenshotButton() {
  Canvas* canvas = gameObject().getComponentInParent<Canvas>();
  if (canvas == nullptr) canvas = PanelLookup::FindMainCanvas();
  if (canvas == nullptr) return nullptr;
  // Anchor and pivot both sit at the middle of the right edge. With a width of 80 and an offset of
  // -15, the button spans from 95 to 15 units left of that edge.
  GameObject& entry = FallbackPanelBuilder::MakeUiObject(canvas->transform(), "ScreenshotEntryBtn",
                                                         {1.0f, 0.5f}, {1.0f, 0.5f});
  RectTransform& rect = RectTransform::of(entry);
  rect.setPivot({1.0f, 0.5f});
  rect.setSizeDelta({80.0f, 80.0f});
  rect.setAnchoredPosition({-15.0f, 0.0f});
  entry.addComponent<Image>()->setColor({0.2f, 0.2f, 0.2f, 0.7f});
  entry.addComponent<Button>();
  // The icon's anchors run from 0.15 to 0.85 of the button, which is 56 of its 80 units. Without
  // the sprite, a text label fills the whole button.
  if (auto sprite = Resources::LoadAsset<Sprite>("GUI/GameScene/Share")) {
    Image* icon =
        FallbackPanelBuilder::MakeUiObject(entry.transform(), "Icon", {0.15f, 0.15f}, {0.85f, 0.85f})
            .addComponent<Image>();
    icon->setSprite(std::move(sprite));
    icon->setPreserveAspect(true);
  } else {
    FallbackPanelBuilder::MakeFallbackText(entry.transform(), "Label", "CAM", {0.0f, 0.0f}, {1.0f, 1.0f}, 20,
                                           Color::white());
  }
  return &entry;
}

void ExploreUI::OnScreenshotClick() {
  if (ScreenshotManager* manager = ScreenshotManager::Instance.get()) manager->TakeScreenshot();
}

}  // namespace dogsim
