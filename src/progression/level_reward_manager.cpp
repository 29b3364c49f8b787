/*
 * Unlocks rewards as levels are reached, remembers them in player prefs and announces each in a
 * popup. OnLevelUp finds the matching row, and UnlockReward saves its flag, applies its effect and
 * opens the popup. On a later start, ApplyAllUnlockedRewards repeats the effects of the saved
 * unlocks without a popup. The popup comes from a template or is built in code, and FillPopup
 * writes the current reward into either.
 */
#include "progression/level_reward_manager.h"

#include <string>

#include "core/joined_key.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/fallback_panel_builder.h"
#include "screens/panel_lookup.h"

namespace dogsim {

Ref<LevelRewardManager> LevelRewardManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { LevelRewardManager::Instance.reset(); }};

using B = FallbackPanelBuilder;

// Matches the 30% promised by the DecayReduce30 row; the two have to be changed together.
constexpr float kDecayReduction = 0.3f;
constexpr Vector2 kBodySize{600.0f, 350.0f};
constexpr Color kTitleColor{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kDescColor{0.8f, 0.8f, 0.8f, 1.0f};
constexpr Color kCloseColor{0.2f, 0.5f, 0.2f, 1.0f};
constexpr float kDescInset = 20.0f;

// The id "Dash" gives the key "LevelReward_Dash".
JoinedKey RewardKey(std::string_view rewardId) { return {"LevelReward_", rewardId}; }

Text& BoldText(Transform& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax, int size,
               Color color) {
  Text& text = B::MakeFallbackText(parent, std::move(name), "", anchorMin, anchorMax, size, color);
  text.setFontStyle(FontStyle::Bold);
  return text;
}

void SetText(Text* label, std::string text) {
  if (label != nullptr) label->setText(std::move(text));
}

}  // namespace

LevelRewardManager::LevelRewardManager()
    : popup_(FallbackPanelRecipe{
          .panelName = "LevelRewardPopup",
          .templatePath = "GrowthIncentive/LevelRewardPopup",
          .bind = [this](GameObject& popup) { BindPopup(popup); },
          .buildFallback = [this](Transform& canvas) { return BuildFallbackPopup(canvas); },
          .wire = [this](GameObject&) { WirePopup(); },
          .overlayOpened = nullptr,
          .overlayClosed = nullptr,
          .refresh = [this] { FillPopup(); },
          .afterOpen = nullptr,
          .afterClose = nullptr,
      }) {}

void LevelRewardManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  // Comes after the duplicate check, so only the instance that stays is carried across scene
  // loads.
  SceneManager::DontDestroyOnLoad(gameObject());
  Instance = this;
}

void LevelRewardManager::Start() {
  if (Instance.get() == this) ApplyAllUnlockedRewards();
}

void LevelRewardManager::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

bool LevelRewardManager::IsRewardUnlocked(std::string_view rewardId) {
  // Reads the stored flag on each call, so an unlock counts from the moment UnlockReward has set
  // it. A key that was never written reads as 0, locked.
  return PlayerPrefs::getInt(RewardKey(rewardId).view(), 0) == 1;
}

void LevelRewardManager::OnLevelUp(int newLevel) {
  for (const LevelRewardEntry& entry : LevelRewardConfig::Rewards) {
    // The level must match exactly: 10 unlocks ExtraCoinsOnKill, while 11 unlocks nothing. Callers
    // therefore have to report every level reached. The second test keeps a repeated report from
    // showing the popup again.
    if (entry.requiredLevel == newLevel && !IsRewardUnlocked(entry.rewardId)) UnlockReward(entry);
  }
}

void LevelRewardManager::UnlockReward(const LevelRewardEntry& entry) {
  // Saved before the effect and the popup, so the unlock is kept even if no popup can be shown.
  PlayerPrefs::setInt(RewardKey(entry.rewardId).view(), 1);
  PlayerPrefs::save();
  ApplyReward(entry.rewardId);
  ShowUnlockPopup(entry);
}

void LevelRewardManager::ApplyAllUnlockedRewards() {
  for (const LevelRewardEntry& entry : LevelRewardConfig::Rewards) {
    if (IsRewardUnlocked(entry.rewardId)) ApplyReward(entry.rewardId);
  }
}

void LevelRewardManager::ApplyReward(std::string_view rewardId) {
  // Only this reward is pushed into another manager; the remaining ids pass through without effect
  // here. Without a PetCareManager the call does nothing.
  if (rewardId != "DecayReduce30") return;
  if (PetCareManager* care = PetCareManager::Instance.get()) care->SetDecayReduction(kDecayReduction);
}

void LevelRewardManager::ShowUnlockPopup(const LevelRewardEntry& entry) {
  // Set before OpenPanel, because the popup's refresh hook, FillPopup, reads it. The pointer stays
  // valid since OnLevelUp passes rows of the static reward table.
  shown_ = &entry;
  popup_.OpenPanel();
  // Taken after opening, as the popup may not exist until then.
  popupInstance = popup_.panel();
}

void LevelRewardManager::ClosePopup() { popup_.ClosePanel(); }

// Looks up the same four names that BuildFallbackPopup gives its widgets, so the rest of the class
// needn't know where the popup came from.
void LevelRewardManager::BindPopup(GameObject& popup) {
  popupTitleText = PanelLookup::FindChild<Text>(&popup, "TitleText");
  popupRewardName = PanelLookup::FindChild<Text>(&popup, "RewardName");
  popupRewardDesc = PanelLookup::FindChild<Text>(&popup, "RewardDesc");
  popupCloseBtn = PanelLookup::FindChild<Button>(&popup, "CloseButton");
}

GameObject* LevelRewardManager::BuildFallbackPopup(Transform& canvas) {
  GameObject& root = B::MakePanelRoot(canvas, "LevelRewardPopup");
  Transform& body = B::MakePanelBody(root, kBodySize).transform();
  popupTitleText = &BoldText(body, "TitleText", {0.0f, 0.75f}, {1.0f, 1.0f}, 32, kTitleColor);
  popupRewardName = &BoldText(body, "RewardName", {0.0f, 0.45f}, {1.0f, 0.7f}, 28, Color::white());
  Text& desc = B::MakeFallbackText(body, "RewardDesc", "", {0.0f, 0.25f}, {1.0f, 0.45f}, 20, kDescColor);
  RectTransform& descRect = RectTransform::of(desc.gameObject());
  // The anchors span the full width of the 600-unit body, so an inset of 20 on both sides leaves
  // 560 for the text.
  descRect.setOffsetMin({kDescInset, 0.0f});
  descRect.setOffsetMax({-kDescInset, 0.0f});
  popupRewardDesc = &desc;
  GameObject& close = B::MakeUiObject(body, "CloseButton", {0.25f, 0.05f}, {0.75f, 0.22f});
  close.addComponent<Image>()->setColor(kCloseColor);
  popupCloseBtn = close.addComponent<Button>();
  BoldText(close.transform(), "Text", {0.0f, 0.0f}, {1.0f, 1.0f}, 24, Color::white()).setText("Awesome!");
  return &root;
}

void LevelRewardManager::WirePopup() {
  Button* close = popupCloseBtn.get();
  // A template without a close button is accepted; ClosePopup can still be called directly.
  if (close == nullptr) return;
  Ref<LevelRewardManager> self = this;
  // The listener holds a Ref and tests it, so a click after this manager is gone does nothing.
  close->onClick().add([self] {
    if (LevelRewardManager* manager = self.get()) manager->ClosePopup();
  });
}

void LevelRewardManager::FillPopup() {
  // Nothing has been unlocked in this run yet, so the texts are left as they are.
  if (shown_ == nullptr) return;
  SetText(popupTitleText.get(), "★ Level " + std::to_string(shown_->requiredLevel) + " Reached! ★");
  SetText(popupRewardName.get(), std::string(shown_->displayName));
  SetText(popupRewardDesc.get(), std::string(shown_->description));
}

}  // namespace dogsim
