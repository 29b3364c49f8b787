#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "content/quests/quests_content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/quest_reward_popup.h"

namespace dogsim {

namespace {

using namespace care_ui;

constexpr Vector2 kPopupSize{900.0f, 700.0f};
constexpr float kButtonWidth = 330.0f;
constexpr float kDoubleWidth = 420.0f;

/// A button whose press calls the popup's handler, while the popup lives.
void Bind(Button& button, QuestRewardPopup& popup, void (QuestRewardPopup::*handler)()) {
  Ref<QuestRewardPopup> target = &popup;
  button.onClick().add([target, handler] {
    if (QuestRewardPopup* open = target.get()) (open->*handler)();
  });
}

void BuildQuestRewardPopup(GameObject& root) {
  root.setName("QuestRewardPopup");
  RectTransform& rect = RectTransform::of(root);
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.setSizeDelta({0.0f, 0.0f});
  auto* popup = root.addComponent<QuestRewardPopup>();
  // The dim catches presses so the map behind stays untouched; the reward is claimed, not dismissed.
  Fill(FullScreen(root.transform(), "Overlay"), kDim);
  GameObject& body = Node(root.transform(), "PanelBody", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kPopupSize});
  Card(body, kPanel);
  Transform& b = body.transform();
  Icon(b, "Star", growth_icons::kStar, TopLeft(kPopupSize.x * 0.5f - 48.0f, 36.0f, 96.0f, 96.0f));
  Label(b, "TitleText", "Quest Complete!", TopLeft(kMargin, 140.0f, kPopupSize.x - 2 * kMargin, 72.0f),
        kTitleSize, kText)
      .setFontStyle(FontStyle::Bold);
  Icon(b, "CoinIcon", care_icons::kCoin, TopLeft(250.0f, 250.0f, 72.0f, 72.0f));
  popup->coinAmountText = &Label(b, "CoinAmountText", "+0", TopLeft(336.0f, 246.0f, 320.0f, 80.0f),
                                 kTitleSize, kCoin, TextAnchor::MiddleLeft);
  popup->expAmountText =
      &Label(b, "ExpAmountText", "+0 Exp", TopLeft(kMargin, 340.0f, kPopupSize.x - 2 * kMargin, 60.0f),
             kHeadingSize, Good());
  // The claim stays centred whether or not a video is on offer above it.
  const float claimY = kPopupSize.y - kMargin - kTouchTarget;
  Button& claim =
      TextButton(b, "ClaimBtn", "Claim",
                 TopLeft((kPopupSize.x - kButtonWidth) * 0.5f, claimY, kButtonWidth, kTouchTarget), kPrimary,
                 kPrimaryText, kHeadingSize);
  Button& doubled = TextButton(b, "ClaimDoubleBtn", "x2 Watch video",
                               TopLeft((kPopupSize.x - kDoubleWidth) * 0.5f, claimY - kTouchTarget - 24.0f,
                                       kDoubleWidth, kTouchTarget),
                               kAdBacked, kText, kBodySize);
  Icon(doubled.transform(), "PlayIcon", care_icons::kPlay, TopLeft(16.0f, 24.0f, 48.0f, 48.0f));
  popup->doubleButton = &doubled;
  Bind(claim, *popup, &QuestRewardPopup::OnClaimNormal);
  Bind(doubled, *popup, &QuestRewardPopup::OnClaimDouble);
}

}  // namespace

void registerQuestRewardPopup(Resources& resources) {
  resources.registerTemplate(QuestRewardPopup::kTemplatePath, BuildQuestRewardPopup);
}

}  // namespace dogsim
