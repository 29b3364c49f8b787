/*
 * Draws the check-in ladder as seven day tiles with a normal and a doubled claim button. The
 * recipe given to the FallbackPanel offers two sources for the widgets: BindPanel finds them by
 * name in a template, and CreateFallbackPanel builds them in code. Both fill the same references,
 * so WirePanel and RefreshUI work with either. The claim state belongs to DailyCheckInManager;
 * clicks go to it, and its change event leads back to RefreshUI.
 */
#include "progression/daily_check_in_ui.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/run_statics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/daily_check_in_config.h"
#include "progression/daily_check_in_manager.h"
#include "progression/panel_banners.h"
#include "screens/fallback_panel_builder.h"
#include "screens/game_scene_ui.h"
#include "screens/panel_controls.h"
#include "screens/panel_lookup.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

Ref<DailyCheckInUI> DailyCheckInUI::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { DailyCheckInUI::Instance.reset(); }};

using B = FallbackPanelBuilder;
using namespace panel_controls;

constexpr Color kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kCream{0.95f, 0.9f, 0.75f, 1.0f};
constexpr Color kGrandColor{1.0f, 0.6f, 0.2f, 1.0f};
constexpr Color kAmountColor{1.0f, 0.9f, 0.6f, 1.0f};
constexpr Color kTileColor{0.12f, 0.1f, 0.08f, 0.9f};
constexpr Color kGrandTileColor{0.18f, 0.14f, 0.1f, 0.95f};
constexpr Color kGlowColor{1.0f, 0.85f, 0.3f, 0.3f};

std::string DayName(std::size_t index) { return "DayItem_" + std::to_string(index); }

// Changes the alpha alone, so the color set by the template or the fallback builder survives
// repeated refreshes. An empty reference is ignored.
template <typename Graphic>
void SetAlpha(const Ref<Graphic>& graphic, float alpha) {
  if (Graphic* target = graphic.get()) {
    Color color = target->color();
    color.a = alpha;
    target->setColor(color);
  }
}

std::string BonusText(std::size_t index) {
  // The index counts from zero: 4, 5 and 6 are days 5, 6 and 7, whose rows in DailyCheckInConfig
  // carry the extra rewards. The text isn't derived from rewardType, so moving a bonus to another
  // day means changing both places.
  switch (index) {
    case 4:
      return "+Speed";
    case 5:
      return "+EXP";
    case 6:
      return "GRAND\nPRIZE";
    default:
      return "";
  }
}

Button& CreateFallbackClaimButton(Transform& body, const char* name, const char* label, Vector2 min,
                                  Vector2 max, Color color, int size) {
  GameObject& object = B::MakeUiObject(body, name, min, max);
  object.addComponent<Image>()->setColor(color);
  Button* button = object.addComponent<Button>();
  B::MakeFallbackText(object.transform(), "Label", label, {0.0f, 0.0f}, {1.0f, 1.0f}, size, Color::white());
  return *button;
}

}  // namespace

DailyCheckInUI::DailyCheckInUI()
    : panel_(FallbackPanelRecipe{
          .panelName = "DailyCheckInPanel",
          .templatePath = "GrowthIncentive/DailyCheckInPanel",
          .bind = [this](GameObject& panel) { BindPanel(panel); },
          .buildFallback = [this](Transform& canvas) { return CreateFallbackPanel(canvas); },
          .wire =
              [this](GameObject& panel) {
                // Set before WirePanel, so the public reference is in place once the buttons can
                // react.
                panelInstance = &panel;
                WirePanel();
              },
          .overlayOpened = GameSceneUI::NotifyOverlayPanelOpened,
          .overlayClosed = GameSceneUI::NotifyOverlayPanelClosed,
          .refresh = [this] { RefreshUI(); },
          .afterOpen = PanelBanners::HideOnOpen,
          .afterClose = PanelBanners::ShowAtHomeOnClose,
      }) {}

void DailyCheckInUI::Awake() { Instance = this; }

void DailyCheckInUI::OnEnable() {
  DailyCheckInManager* manager = DailyCheckInManager::Instance.get();
  // A nonzero handle means the listener is already added, and adding it again would refresh twice
  // per claim. Without a manager the handle stays 0, which lets a later enable try again.
  if (manager == nullptr || stateChanged_ != 0) return;
  Ref<DailyCheckInUI> self = this;
  stateChanged_ = manager->OnCheckInStateChanged.add([self] {
    if (DailyCheckInUI* ui = self.get()) ui->RefreshUI();
  });
}

void DailyCheckInUI::OnDisable() {
  if (stateChanged_ == 0) return;
  // The manager may have been destroyed first; then there is nothing to remove and the handle is
  // simply dropped. Back at 0, it lets the next OnEnable subscribe again.
  if (DailyCheckInManager* manager = DailyCheckInManager::Instance.get()) {
    manager->OnCheckInStateChanged.remove(stateChanged_);
  }
  stateChanged_ = 0;
}

void DailyCheckInUI::OnDestroy() {
  // Awake overwrites Instance without a check, so a newer UI may own it by now and must keep it.
  if (Instance.get() == this) Instance.reset();
}

void DailyCheckInUI::BindPanel(GameObject& panel) {
  for (std::size_t i = 0; i < kDays; ++i) {
    // Tiles are named DayItem_0 to DayItem_6, one less than the day they show. A tile the template
    // lacks is skipped and the remaining ones are still bound.
    GameObject* tile = PanelLookup::FindDeep(&panel, DayName(i));
    if (tile == nullptr) continue;
    dayItems[i] = tile;
    dayBackgrounds[i] = tile->getComponent<Image>();
    dayLabels[i] = PanelLookup::FindChild<Text>(tile, "DayLabel");
    rewardAmounts[i] = PanelLookup::FindChild<Text>(tile, "RewardAmount");
    bonusLabels[i] = PanelLookup::FindChild<Text>(tile, "BonusLabel");
    rewardIcons[i] = PanelLookup::FindChild<Image>(tile, "RewardIcon");
    checkMarks[i] = PanelLookup::FindDeep(tile, "CheckMark");
    todayGlows[i] = PanelLookup::FindDeep(tile, "TodayGlow");
    lockIcons[i] = PanelLookup::FindDeep(tile, "LockIcon");
  }
  claimButton = PanelLookup::FindChild<Button>(&panel, "ClaimBtn");
  claimDoubleButton = PanelLookup::FindChild<Button>(&panel, "ClaimDoubleBtn");
  BindCloseButtons(panel, closeButton, overlayButton);
  streakInfoText = PanelLookup::FindChild<Text>(&panel, "StreakInfo");
}

GameObject* DailyCheckInUI::CreateFallbackPanel(Transform& canvas) {
  GameObject& root = B::MakePanelRoot(canvas, "DailyCheckInPanel");
  // The button sits on the panel root, behind the body, and WirePanel gives it the same close
  // action as the close button.
  overlayButton = root.addComponent<Button>();
  GameObject& body = B::MakePanelBody(root, {960.0f, 520.0f});
  Transform& b = body.transform();
  B::MakeFallbackText(b, "TitleText", "★ 7-Day Check-In ★", {0.0f, 0.88f}, {1.0f, 1.0f}, 24, kGold);
  closeButton = &B::MakeCloseButton(body);
  // The names used from here on match those BindPanel looks for. A renamed widget has to be
  // renamed in both methods and in the template.
  for (std::size_t i = 0; i < kDays; ++i) CreateFallbackDayItem(b, i);
  streakInfoText = &B::MakeFallbackText(b, "StreakInfo", "Claim your daily reward!", {0.0f, 0.14f},
                                        {1.0f, 0.21f}, 16, kCream);
  claimButton = &CreateFallbackClaimButton(b, "ClaimBtn", "Claim", {0.15f, 0.03f}, {0.45f, 0.12f},
                                           {0.2f, 0.6f, 0.2f, 1.0f}, 18);
  claimDoubleButton = &CreateFallbackClaimButton(b, "ClaimDoubleBtn", "Watch Ad x2", {0.55f, 0.03f},
                                                 {0.85f, 0.12f}, {0.7f, 0.45f, 0.1f, 1.0f}, 16);
  return &root;
}

void DailyCheckInUI::CreateFallbackDayItem(Transform& body, std::size_t index) {
  const float step = 1.0f / static_cast<float>(kDays);
  // Each tile takes a seventh of the body's width less 0.01 on either side. Index 0 spans about
  // 0.01 to 0.133 and index 6 about 0.867 to 0.99, which leaves 0.02 between neighbors.
  const float left = static_cast<float>(index) * step;
  const bool grand = index == kDays - 1;
  GameObject& tile =
      B::MakeUiObject(body, DayName(index), {left + 0.01f, 0.22f}, {left + step - 0.01f, 0.85f});
  Image* background = tile.addComponent<Image>();
  background->setColor(grand ? kGrandTileColor : kTileColor);
  dayItems[index] = &tile;
  dayBackgrounds[index] = background;
  Transform& t = tile.transform();
  dayLabels[index] = &B::MakeFallbackText(t, "DayLabel", "Day " + std::to_string(index + 1), {0.0f, 0.85f},
                                          {1.0f, 1.0f}, 14, Color::white());
  GameObject& icon = B::MakeUiObject(t, "RewardIcon", {0.15f, 0.45f}, {0.85f, 0.82f});
  rewardIcons[index] = icon.addComponent<Image>();
  // Read from the same table the manager pays from, so the number on the tile matches the
  // undoubled reward. The subscript has no bounds check, so kDays must not exceed the number of
  // rows.
  const int coins = DailyCheckInConfig::Rewards[index].coinAmount;
  rewardAmounts[index] = &B::MakeFallbackText(t, "RewardAmount", std::to_string(coins), {0.0f, 0.28f},
                                              {1.0f, 0.45f}, grand ? 18 : 14, kAmountColor);
  bonusLabels[index] = &B::MakeFallbackText(t, "BonusLabel", BonusText(index), {0.0f, 0.12f}, {1.0f, 0.28f},
                                            10, grand ? kGrandColor : kCream);
  Text& check =
      B::MakeFallbackText(t, "CheckMark", "✔", {0.25f, 0.0f}, {0.75f, 0.14f}, 20, {0.0f, 1.0f, 0.0f, 1.0f});
  // The mark, the glow and the lock all start hidden; RefreshDay decides which of them shows.
  check.gameObject().setActive(false);
  checkMarks[index] = &check.gameObject();
  GameObject& glow = B::MakeUiObject(t, "TodayGlow", {0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors at the tile's corners, these offsets push the glow 2 units past the tile on
  // every side.
  RectTransform::of(glow).setOffsetMin({-2.0f, -2.0f});
  RectTransform::of(glow).setOffsetMax({2.0f, 2.0f});
  Image* glowImage = glow.addComponent<Image>();
  glowImage->setColor(kGlowColor);
  // The glow covers the whole tile, so it is kept from catching clicks.
  glowImage->setRaycastTarget(false);
  glow.setActive(false);
  todayGlows[index] = &glow;
  GameObject& lock = B::MakeUiObject(t, "LockIcon", {0.3f, 0.0f}, {0.7f, 0.12f});
  Image* lockImage = lock.addComponent<Image>();
  lockImage->setColor({0.6f, 0.6f, 0.6f, 1.0f});
  lockImage->setPreserveAspect(true);
  // If the sprite can't be loaded, the image stays without one and shows just its gray color.
  if (auto sprite = Resources::LoadAsset<Sprite>(kLockSprite)) lockImage->setSprite(sprite);
  lock.setActive(false);
  lockIcons[index] = &lock;
}

void DailyCheckInUI::WirePanel() {
  Ref<DailyCheckInUI> self = this;
  OnCloseClicks(closeButton, overlayButton, [self] {
    if (DailyCheckInUI* ui = self.get()) ui->ClosePanel();
  });
  OnClick(claimButton, [self] {
    DailyCheckInManager* manager = DailyCheckInManager::Instance.get();
    if (manager == nullptr) return;
    manager->ClaimCheckIn();
    // ClaimCheckIn raises no event when today is already claimed, so this explicit refresh brings
    // the buttons up to date in that case too.
    if (DailyCheckInUI* ui = self.get()) ui->RefreshUI();
  });
  // No refresh follows here because the reward may come only after the ad. MarkClaimed then raises
  // the event that OnEnable subscribed to.
  OnClick(claimDoubleButton, [] {
    if (DailyCheckInManager* manager = DailyCheckInManager::Instance.get()) manager->ClaimCheckInDouble();
  });
}

void DailyCheckInUI::RefreshUI() {
  GameObject* panel = panel_.panel();
  DailyCheckInManager* manager = DailyCheckInManager::Instance.get();
  // A hidden panel is left as it is, so this may be called at any time.
  if (panel == nullptr || !panel->activeInHierarchy() || manager == nullptr) return;
  // Picks up a change of date while the panel is open. RefreshState doesn't raise the change
  // event, so calling it from that event's listener can't loop.
  manager->RefreshState();
  const int currentDay = manager->CurrentDay();
  const bool claimed = manager->TodayClaimed();
  for (std::size_t i = 0; i < kDays; ++i) RefreshDay(i, currentDay, claimed);
  const MobileAdsManager* ads = MobileAdsManager::Instance.get();
  SetShown(claimButton, !claimed);
  // Offered only while a rewarded ad is ready; without an ads manager the doubled claim would pay
  // the normal amount.
  SetShown(claimDoubleButton, !claimed && ads != nullptr && ads->IsRewardAdReady());
  SetText(streakInfoText, claimed ? std::string("Today's reward claimed! Come back tomorrow.")
                                  : "Day " + std::to_string(currentDay) + " of 7 - Claim your reward!");
}

// With current day 3 unclaimed, tiles 1 and 2 show the check mark, tile 3 the glow, and tiles 4 to
// 7 the lock with a dimmed icon and amount. Once claimed, tile 3 swaps its glow for the check mark
// but keeps its gold label, as that depends on the day alone.
void DailyCheckInUI::RefreshDay(std::size_t index, int currentDay, bool claimed) {
  const int day = static_cast<int>(index) + 1;
  SetShown(checkMarks[index].get(), day < currentDay || (day == currentDay && claimed));
  SetShown(todayGlows[index].get(), day == currentDay && !claimed);
  SetShown(lockIcons[index].get(), day > currentDay);
  SetAlpha(rewardIcons[index], day <= currentDay ? 1.0f : 0.35f);
  if (Text* label = dayLabels[index].get()) label->setColor(day == currentDay ? kGold : Color::white());
  SetAlpha(rewardAmounts[index], day <= currentDay ? 1.0f : 0.4f);
}

}  // namespace dogsim
