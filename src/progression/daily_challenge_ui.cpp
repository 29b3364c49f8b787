/*
 * Shows the day's challenges in an overlay and passes claim clicks to the manager. The panel
 * helper receives callbacks that either bind the controls of an existing panel or build them in
 * code; both fill the same fields, so wiring and refreshing need not know where the panel came
 * from. The panel keeps no challenge state: RefreshUI reads it from the manager, which calls back
 * after progress and claims.
 */
#include "progression/daily_challenge_ui.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/run_statics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/daily_challenge_manager.h"
#include "progression/panel_banners.h"
#include "screens/fallback_panel_builder.h"
#include "screens/game_scene_ui.h"
#include "screens/panel_controls.h"
#include "screens/panel_lookup.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

Ref<DailyChallengeUI> DailyChallengeUI::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { DailyChallengeUI::Instance.reset(); }};

using B = FallbackPanelBuilder;
using namespace panel_controls;

constexpr Color kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kRowColor{0.1f, 0.08f, 0.07f, 0.8f};
constexpr Color kClaimColor{0.2f, 0.5f, 0.2f, 1.0f};
constexpr Color kDoubleColor{0.7f, 0.45f, 0.1f, 1.0f};

// Binding and the built panel share this name, so a panel from a template must name its rows
// ChallengeItem_0 to ChallengeItem_2.
std::string RowName(std::size_t index) { return "ChallengeItem_" + std::to_string(index); }

}  // namespace

DailyChallengeUI::DailyChallengeUI()
    : panel_(FallbackPanelRecipe{
          .panelName = "DailyChallengePanel",
          .templatePath = "GrowthIncentive/DailyChallengePanel",
          .bind = [this](GameObject& panel) { BindPanel(panel); },
          .buildFallback = [this](Transform& canvas) { return CreateFallbackPanel(canvas); },
          .wire =
              [this](GameObject& panel) {
                panelInstance = &panel;
                WirePanel();
              },
          .overlayOpened = GameSceneUI::NotifyOverlayPanelOpened,
          .overlayClosed = GameSceneUI::NotifyOverlayPanelClosed,
          .refresh = [this] { RefreshUI(); },
          .afterOpen = [] { PanelBanners::SwapForMap(true); },
          .afterClose = [] { PanelBanners::SwapForMap(false); },
      }) {}

// The latest instance takes over, unlike the manager, where the first one stays.
void DailyChallengeUI::Awake() { Instance = this; }

void DailyChallengeUI::OnDestroy() {
  // The comparison keeps an older panel's destruction from clearing the reference to a newer one.
  if (Instance.get() == this) Instance.reset();
}

void DailyChallengeUI::BindPanel(GameObject& panel) {
  for (std::size_t i = 0; i < kRows; ++i) {
    GameObject* row = PanelLookup::FindDeep(&panel, RowName(i));
    // A missing row is skipped and its fields keep their earlier values, empty at a first binding,
    // while the other rows still bind.
    if (row == nullptr) continue;
    descTexts[i] = PanelLookup::FindChild<Text>(row, "Desc");
    progressBars[i] = PanelLookup::FindChild<Slider>(row, "ProgressBar");
    progressTexts[i] = PanelLookup::FindChild<Text>(row, "ProgressText");
    rewardTexts[i] = PanelLookup::FindChild<Text>(row, "RewardText");
    claimBtns[i] = PanelLookup::FindChild<Button>(row, "ClaimBtn");
    claimDoubleBtns[i] = PanelLookup::FindChild<Button>(row, "ClaimDoubleBtn");
    completedIcons[i] = PanelLookup::FindDeep(row, "CompletedIcon");
  }
  allProgressBar = PanelLookup::FindChild<Slider>(&panel, "AllProgressBar");
  allProgressText = PanelLookup::FindChild<Text>(&panel, "AllProgressText");
  allRewardText = PanelLookup::FindChild<Text>(&panel, "AllRewardText");
  BindCloseButtons(panel, closeButton, overlayButton);
}

GameObject* DailyChallengeUI::CreateFallbackPanel(Transform& canvas) {
  GameObject& root = B::MakePanelRoot(canvas, "DailyChallengePanel");
  // The button sits on the root itself, so the area around the body can act as a second way to
  // close.
  overlayButton = root.addComponent<Button>();
  GameObject& body = B::MakePanelBody(root, {900.0f, 600.0f});
  Transform& b = body.transform();
  B::MakeFallbackText(b, "TitleText", "Daily Challenges", {0.0f, 0.88f}, {1.0f, 1.0f}, 30, kGold);
  closeButton = &B::MakeCloseButton(body);
  for (std::size_t i = 0; i < kRows; ++i) CreateFallbackItem(b, i);
  // RefreshUI never rewrites this text, so its amount has to be kept in step with kAllClearCoins
  // by hand.
  allRewardText = &B::MakeFallbackText(b, "AllRewardText", "Complete All for Bonus: 100 Coins",
                                       {0.05f, 0.08f}, {0.55f, 0.15f}, 18, kGold);
  allProgressBar = &B::CreateFallbackSlider(b, "AllProgressBar", {0.58f, 0.09f}, {0.82f, 0.14f});
  allProgressText =
      &B::MakeFallbackText(b, "AllProgressText", "0/3", {0.83f, 0.08f}, {0.95f, 0.15f}, 18, Color::white());
  return &root;
}

void DailyChallengeUI::CreateFallbackItem(Transform& body, std::size_t index) {
  // Rows are 0.16 high with a gap of 0.02, in fractions of the body: row 0 spans 0.56 to 0.72, row
  // 1 0.38 to 0.54 and row 2 0.20 to 0.36. That leaves room for the bonus line, which ends at
  // 0.15.
  const float top = 0.72f - 0.18f * static_cast<float>(index);
  GameObject& row = B::MakeUiObject(body, RowName(index), {0.05f, top - 0.16f}, {0.95f, top});
  row.addComponent<Image>()->setColor(kRowColor);
  Transform& r = row.transform();
  descTexts[index] =
      &B::MakeFallbackText(r, "Desc", "Challenge", {0.02f, 0.5f}, {0.55f, 1.0f}, 18, Color::white());
  // The texts and amounts given here are placeholders that RefreshRow overwrites.
  progressTexts[index] =
      &B::MakeFallbackText(r, "ProgressText", "0/0", {0.83f, 0.5f}, {0.98f, 1.0f}, 16, Color::white());
  rewardTexts[index] =
      &B::MakeFallbackText(r, "RewardText", "50 Coins", {0.02f, 0.0f}, {0.4f, 0.5f}, 14, kGold);
  progressBars[index] = &B::CreateFallbackSlider(r, "ProgressBar", {0.57f, 0.55f}, {0.82f, 0.85f});
  claimBtns[index] = &B::MakeRowButton(r, "ClaimBtn", kClaimColor, "Claim", {0.45f, 0.05f}, {0.65f, 0.45f});
  claimDoubleBtns[index] =
      &B::MakeRowButton(r, "ClaimDoubleBtn", kDoubleColor, "x2 Ad", {0.67f, 0.05f}, {0.95f, 0.45f});
  Text& done = B::MakeFallbackText(r, "CompletedIcon", "✔", {0.9f, 0.55f}, {0.98f, 0.95f}, 24,
                                   {0.0f, 1.0f, 0.0f, 1.0f});
  // The tick starts hidden and RefreshRow shows it after a claim. The field holds the object, not
  // the text, so a tick of any make in a bound panel is switched the same way.
  done.gameObject().setActive(false);
  completedIcons[index] = &done.gameObject();
}

void DailyChallengeUI::WirePanel() {
  // The close handler holds a Ref and tests it at the click, since the buttons may outlast this
  // behaviour.
  Ref<DailyChallengeUI> self = this;
  OnCloseClicks(closeButton, overlayButton, [self] {
    if (DailyChallengeUI* ui = self.get()) ui->ClosePanel();
  });
  for (std::size_t i = 0; i < kRows; ++i) {
    // Each handler copies its own row number and looks the manager up at the click. It need not
    // refresh afterwards, because the manager does so once a claim is paid.
    const int index = static_cast<int>(i);
    OnClick(claimBtns[i], [index] {
      if (DailyChallengeManager* manager = DailyChallengeManager::Instance.get()) manager->ClaimReward(index);
    });
    OnClick(claimDoubleBtns[i], [index] {
      if (DailyChallengeManager* manager = DailyChallengeManager::Instance.get()) {
        manager->ClaimRewardDouble(index);
      }
    });
  }
}

void DailyChallengeUI::RefreshUI() {
  GameObject* panel = panel_.panel();
  DailyChallengeManager* manager = DailyChallengeManager::Instance.get();
  // The manager calls this at each counted event, so a closed panel returns before any text is
  // built. RefreshRow relies on the manager test made here.
  if (panel == nullptr || !panel->activeInHierarchy() || manager == nullptr) return;
  for (std::size_t i = 0; i < kRows; ++i) RefreshRow(i);
  const int claimed = manager->GetCompletedCount();
  // The bar follows claims, so it fills at the moment the bonus falls due, not when the last
  // target is reached.
  SetBar(allProgressBar, static_cast<int>(kRows), claimed);
  SetText(allProgressText, std::to_string(claimed) + "/3");
}

void DailyChallengeUI::RefreshRow(std::size_t index) {
  // Dereferenced without a test, so this may run only from RefreshUI, after its checks.
  const DailyChallengeManager& manager = *DailyChallengeManager::Instance;
  const ChallengeData& challenge = manager.todayChallenges[index];
  // The same condition as the manager's Claimable, so a claim button appears just when a click
  // would pay.
  const bool claimable = challenge.currentProgress >= challenge.targetValue && !challenge.isClaimed;
  const MobileAdsManager* ads = MobileAdsManager::Instance.get();
  SetText(descTexts[index], manager.GetChallengeDescription(static_cast<int>(index)));
  SetBar(progressBars[index], challenge.targetValue, challenge.currentProgress);
  SetText(progressTexts[index],
          std::to_string(challenge.currentProgress) + "/" + std::to_string(challenge.targetValue));
  SetText(rewardTexts[index], std::to_string(challenge.coinReward) + " Coins");
  SetShown(claimBtns[index], claimable);
  // Readiness is sampled at the refresh, so a video that loads later brings up the button with the
  // next one.
  SetShown(claimDoubleBtns[index], claimable && ads != nullptr && ads->IsRewardAdReady());
  SetShown(completedIcons[index].get(), challenge.isClaimed);
}

}  // namespace dogsim
