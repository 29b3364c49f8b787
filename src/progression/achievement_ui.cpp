#include "progression/achievement_ui.h"

#include <algorithm>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "progression/achievement_manager.h"
#include "progression/panel_banners.h"
#include "screens/fallback_panel_builder.h"
#include "screens/game_scene_ui.h"
#include "screens/panel_controls.h"
#include "screens/panel_lookup.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

Ref<AchievementUI> AchievementUI::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { AchievementUI::Instance.reset(); }};

using B = FallbackPanelBuilder;
using namespace panel_controls;

constexpr const char* kRowPrefix = "AchItem_";
constexpr const char* kRowTemplate = "GrowthIncentive/AchItem_0";
constexpr Color kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kGrey{0.7f, 0.7f, 0.7f, 1.0f};
constexpr Color kSummaryGrey{0.8f, 0.8f, 0.8f, 1.0f};
constexpr Color kRowColor{0.1f, 0.08f, 0.07f, 0.8f};
constexpr Color kClaimColor{0.2f, 0.5f, 0.2f, 1.0f};
constexpr Color kDoubleColor{0.7f, 0.45f, 0.1f, 1.0f};
constexpr float kRowHeight = 70.0f;

Text& LeftText(Transform& parent, std::string name, Vector2 min, Vector2 max, int size, Color color) {
  Text& text = B::MakeFallbackText(parent, std::move(name), "", min, max, size, color);
  text.setAlignment(TextAnchor::MiddleLeft);
  return text;
}

}  // namespace

AchievementUI::AchievementUI()
    : panel_(FallbackPanelRecipe{
          .panelName = "AchievementPanel",
          .templatePath = "GrowthIncentive/AchievementPanel",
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
          .afterOpen = PanelBanners::HideOnOpen,
          .afterClose = PanelBanners::ShowAtHomeOnClose,
      }) {}

void AchievementUI::Awake() { Instance = this; }

void AchievementUI::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void AchievementUI::BindPanel(GameObject& panel) {
  itemUIs.assign(AchievementManager::Achievements.size(), AchItemUI{});
  // The close buttons are bound first, so a panel without its list can
  // still be closed.
  BindPanelButtons(panel);
  GameObject* content = PanelLookup::FindDeep(&panel, "Content");
  if (content == nullptr) return;
  Transform& list = content->transform();
  for (int i = list.childCount() - 1; i >= 0; --i) {
    GameObject& child = list.getChild(i)->gameObject();
    if (child.name().starts_with(kRowPrefix)) Destroy(&child);
  }
  const Template* row = Resources::Load(kRowTemplate);
  if (row == nullptr) return;
  for (std::size_t i = 0; i < itemUIs.size(); ++i) {
    GameObject* copy = Resources::Instantiate(row, &content->transform());
    copy->setName(kRowPrefix + std::to_string(i));
    AchItemUI& item = itemUIs[i];
    item.nameText = PanelLookup::FindChild<Text>(copy, "Name");
    item.descText = PanelLookup::FindChild<Text>(copy, "Desc");
    item.progressBar = PanelLookup::FindChild<Slider>(copy, "ProgressBar");
    item.progressText = PanelLookup::FindChild<Text>(copy, "ProgressText");
    item.rewardText = PanelLookup::FindChild<Text>(copy, "RewardText");
    item.claimBtn = PanelLookup::FindChild<Button>(copy, "ClaimBtn");
    item.claimDoubleBtn = PanelLookup::FindChild<Button>(copy, "ClaimDoubleBtn");
    item.claimedIcon = PanelLookup::FindDeep(copy, "ClaimedIcon");
  }
}

void AchievementUI::BindPanelButtons(GameObject& panel) {
  totalProgressText = PanelLookup::FindChild<Text>(&panel, "TotalProgress");
  BindCloseButtons(panel, closeButton, overlayButton);
}

GameObject* AchievementUI::CreateFallbackPanel(Transform& canvas) {
  GameObject& root = B::MakePanelRoot(canvas, "AchievementPanel");
  overlayButton = root.addComponent<Button>();
  GameObject& body = B::MakePanelBody(root, {1000.0f, 700.0f});
  Transform& b = body.transform();
  B::MakeFallbackText(b, "TitleText", "Achievements", {0.0f, 0.9f}, {1.0f, 1.0f}, 30, kGold);
  closeButton = &B::MakeCloseButton(body);
  GameObject& view = B::MakeUiObject(b, "ScrollView", {0.02f, 0.08f}, {0.98f, 0.88f});
  view.addComponent<Image>()->setColor({0.0f, 0.0f, 0.0f, 0.01f});
  view.addComponent<Mask>()->setShowMaskGraphic(false);
  GameObject& content = B::MakeUiObject(view.transform(), "Content", {0.0f, 1.0f}, {1.0f, 1.0f});
  RectTransform& contentRect = RectTransform::of(content);
  contentRect.setPivot({0.5f, 1.0f});
  auto* layout = content.addComponent<VerticalLayoutGroup>();
  layout->setChildControlWidth(true);
  layout->setChildControlHeight(false);
  layout->setChildForceExpandWidth(true);
  layout->setChildForceExpandHeight(false);
  layout->setSpacing(8.0f);
  layout->setPadding({5.0f, 5.0f, 5.0f, 5.0f});
  content.addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = view.addComponent<ScrollRect>();
  scroll->setHorizontal(false);
  scroll->setContent(&contentRect);
  scroll->setViewport(&RectTransform::of(view));
  itemUIs.assign(AchievementManager::Achievements.size(), AchItemUI{});
  for (std::size_t i = 0; i < itemUIs.size(); ++i) {
    CreateFallbackItem(content.transform(), static_cast<int>(i));
  }
  totalProgressText = &B::MakeFallbackText(b, "TotalProgress", "Progress: 0/9 Completed", {0.0f, 0.01f},
                                           {1.0f, 0.07f}, 16, kSummaryGrey);
  return &root;
}

void AchievementUI::CreateFallbackItem(Transform& parent, int index) {
  GameObject& row = *GameObject::create(kRowPrefix + std::to_string(index), &parent);
  RectTransform::of(row).setSizeDelta({0.0f, kRowHeight});
  auto* element = row.addComponent<LayoutElement>();
  element->setPreferredHeight(kRowHeight);
  element->setMinHeight(kRowHeight);
  row.addComponent<Image>()->setColor(kRowColor);
  Transform& r = row.transform();
  AchItemUI& item = itemUIs[static_cast<std::size_t>(index)];
  item.nameText = &LeftText(r, "Name", {0.02f, 0.5f}, {0.35f, 1.0f}, 18, Color::white());
  item.descText = &LeftText(r, "Desc", {0.02f, 0.0f}, {0.35f, 0.5f}, 13, kGrey);
  item.progressBar = &B::CreateFallbackSlider(r, "ProgressBar", {0.37f, 0.55f}, {0.58f, 0.85f});
  item.progressText =
      &B::MakeFallbackText(r, "ProgressText", "", {0.59f, 0.5f}, {0.72f, 1.0f}, 14, Color::white());
  item.rewardText = &B::MakeFallbackText(r, "RewardText", "", {0.59f, 0.0f}, {0.72f, 0.5f}, 13, kGold);
  item.claimBtn = &B::MakeRowButton(r, "ClaimBtn", kClaimColor, "Claim", {0.73f, 0.15f}, {0.85f, 0.85f});
  Button& twice =
      B::MakeRowButton(r, "ClaimDoubleBtn", kDoubleColor, "x2 Ad", {0.86f, 0.15f}, {0.98f, 0.85f});
  if (Text* label = PanelLookup::FindChild<Text>(&twice.gameObject(), "BtnText")) label->setFontSize(12);
  item.claimDoubleBtn = &twice;
  Text& claimed = B::MakeFallbackText(r, "ClaimedIcon", "✔ Claimed", {0.73f, 0.15f}, {0.98f, 0.85f}, 16,
                                      {0.0f, 1.0f, 0.0f, 1.0f});
  claimed.gameObject().setActive(false);
  item.claimedIcon = &claimed.gameObject();
}

void AchievementUI::WirePanel() {
  Ref<AchievementUI> self = this;
  OnCloseClicks(closeButton, overlayButton, [self] {
    if (AchievementUI* ui = self.get()) ui->ClosePanel();
  });
  const std::size_t rows = std::min(itemUIs.size(), AchievementManager::Achievements.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const int id = AchievementManager::Achievements[i].id;
    OnClick(itemUIs[i].claimBtn, [id] {
      if (AchievementManager* manager = AchievementManager::Instance.get()) manager->ClaimAchievement(id);
    });
    OnClick(itemUIs[i].claimDoubleBtn, [id] {
      if (AchievementManager* manager = AchievementManager::Instance.get()) {
        manager->ClaimAchievementDouble(id);
      }
    });
  }
}

void AchievementUI::RefreshUI() {
  GameObject* panel = panel_.panel();
  AchievementManager* manager = AchievementManager::Instance.get();
  if (panel == nullptr || !panel->activeInHierarchy() || manager == nullptr) return;
  const std::size_t rows = std::min(itemUIs.size(), AchievementManager::Achievements.size());
  for (std::size_t i = 0; i < rows; ++i) RefreshRow(i);
  SetText(totalProgressText, "Progress: " + std::to_string(manager->GetClaimedCount()) + "/" +
                                 std::to_string(AchievementManager::Achievements.size()) + " Completed");
}

void AchievementUI::RefreshRow(std::size_t index) {
  const AchievementEntry& entry = AchievementManager::Achievements[index];
  const AchItemUI& item = itemUIs[index];
  const int shownValue = std::min(AchievementManager::GetProgress(entry.trackingKey), entry.targetValue);
  const bool claimed = AchievementManager::IsAchievementClaimed(entry.id);
  const bool ready = AchievementManager::IsAchievementReady(entry.id) && !claimed;
  const MobileAdsManager* ads = MobileAdsManager::Instance.get();
  SetText(item.nameText, std::string(entry.name));
  SetText(item.descText, std::string(entry.description));
  SetBar(item.progressBar, entry.targetValue, shownValue);
  SetText(item.progressText, std::to_string(shownValue) + "/" + std::to_string(entry.targetValue));
  SetText(item.rewardText, "+" + std::to_string(entry.coinReward) + " Coins");
  SetShown(item.claimBtn, ready);
  SetShown(item.claimDoubleBtn, ready && ads != nullptr && ads->IsRewardAdReady());
  SetShown(item.claimedIcon.get(), claimed);
}

}  // namespace dogsim
