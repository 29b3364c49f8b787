#include <string>

#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/petcare/pet_care_templates.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "screens/modal_panel.h"

namespace dogsim {

namespace {

using namespace care_ui;

/// One care need's row: what it is called and what its buttons say.
struct CareRow {
  const char* stat;
  const char* title;
  const char* icon;
  const char* action;
  const char* freeLabel;
  const char* premiumLabel;
};

constexpr CareRow kRows[] = {
    {"Hunger", "Hunger", care_icons::kBone, "Feed", "Feed +35", "+60"},
    {"Sleep", "Sleep", care_icons::kMoon, "Rest", "Rest +35", "+60"},
    {"Happy", "Happiness", care_icons::kHeart, "Play", "Play +30", "+50"},
};

/// Horizontal positions inside a row, so the centred panel and the narrower
/// drawer share one row layout.
struct RowLayout {
  float width;
  float height;
  float iconSize;
  float barX;
  float barWidth;
  float freeX;
  float premiumX;
  float buttonWidth;
};

constexpr RowLayout kPanelRow{1184, 170, 96, 140, 380, 660, 920, 240};
constexpr RowLayout kDrawerRow{812, 160, 80, 104, 240, 400, 596, 180};

void AddPremiumButton(Transform& row, const CareRow& care, const RowLayout& layout, float buttonY) {
  Button& premium =
      TextButton(row, std::string("Premium") + care.action + "Btn", "",
                 TopLeft(layout.premiumX, buttonY, layout.buttonWidth, kTouchTarget), kCoin, kPrimaryText);
  Transform& face = premium.gameObject().transform();
  const float left = (layout.buttonWidth - 150.0f) * 0.5f;
  Label(face, "Amount", care.premiumLabel, TopLeft(left, 18, 64, 60), kBodySize, kPrimaryText,
        TextAnchor::MiddleLeft);
  Icon(face, "CoinIcon", care_icons::kCoin, TopLeft(left + 68, 28, 40, 40));
  Label(face, "Price", "40", TopLeft(left + 110, 18, 44, 60), kCaptionSize, kPrimaryText,
        TextAnchor::MiddleLeft);
  Label(row, std::string("Premium") + care.action + "Note", "",
        TopLeft(layout.premiumX - 20, buttonY + kTouchTarget + 4, layout.buttonWidth + 40, 36), kCaptionSize,
        kTextSecondary);
}

void AddRow(Transform& body, const CareRow& care, const RowLayout& layout, float y) {
  GameObject& row = Node(body, std::string(care.stat) + "Row", TopLeft(24, y, layout.width, layout.height));
  Transform& t = row.transform();
  const float middle = layout.height * 0.5f;
  Icon(t, std::string(care.stat) + "RowIcon", care.icon,
       TopLeft(8, middle - layout.iconSize * 0.5f, layout.iconSize, layout.iconSize));
  Label(t, std::string(care.stat) + "Title", care.title, TopLeft(layout.barX, 18, layout.barWidth, 40),
        kBodySize, kText, TextAnchor::MiddleLeft);
  Bar(t, std::string("Care") + care.stat + "Slider", TopLeft(layout.barX, 66, layout.barWidth - 80, 32),
      Good());
  Label(t, std::string("Care") + care.stat + "Value", "80",
        TopLeft(layout.barX + layout.barWidth - 72, 62, 72, 40), kBodySize, kText, TextAnchor::MiddleRight);
  Label(t, std::string("Care") + care.stat + "Debuff", "", TopLeft(layout.barX, 108, layout.barWidth, 36),
        kCaptionSize, Bad(), TextAnchor::MiddleLeft);
  const float buttonY = 16.0f;
  TextButton(t, std::string("Free") + care.action + "Btn", care.freeLabel,
             TopLeft(layout.freeX, buttonY, layout.buttonWidth, kTouchTarget), kPrimary, kPrimaryText);
  Label(t, std::string("Free") + care.action + "Cooldown", "Ready",
        TopLeft(layout.freeX, buttonY + kTouchTarget + 4, layout.buttonWidth, 36), kCaptionSize,
        kTextSecondary);
  AddPremiumButton(t, care, layout, buttonY);
}

void AddSupply(Transform& body, float x, float y, float width) {
  Button& supply = TextButton(body, "AdSupplyBtn", "Supply pack: all +50", TopLeft(x, y, width, kTouchTarget),
                              kAdBacked, kText);
  Icon(supply.gameObject().transform(), "PlayIcon", care_icons::kPlay, TopLeft(20, 24, 48, 48));
  Label(body, "AdSupplyCount", "3/3 left today", TopLeft(x, y + kTouchTarget + 4, width, 36), kCaptionSize,
        kTextSecondary);
}

/// The controls' close button, which Escape presses too.
void AddCloseButton(GameObject& root, Transform& body, Vector2 anchor, Vector2 pivot, Vector2 position) {
  Button& close = TextButton(body, "CloseBtn", "X", {anchor, pivot, position, {kTouchTarget, kTouchTarget}},
                             kSecondary, kText, kHeadingSize);
  root.addComponent<ModalPanel>()->closeButton = &close;
}

/// The balance the coin buttons spend from.
void AddCoinBalance(Transform& body, float x, float y) {
  Icon(body, "CareCoinIcon", care_icons::kCoin, TopLeft(x, y + 8, 48, 48));
  Label(body, "CareCoinText", "0", TopLeft(x + 56, y, 140, 64), kHeadingSize, kCoin, TextAnchor::MiddleLeft);
}

/// Hidden until a video closed before its reward.
void AddRewardNotice(Transform& body, float y, float width) {
  GameObject& notice = Node(body, "RewardNoticeTips", TopLeft((width - 720) * 0.5f, y, 720, 96));
  Card(notice, Bad());
  Label(notice.transform(), "RewardNoticeText", "Watch the whole video to get the reward",
        TopLeft(0, 0, 720, 96), kBodySize, kText);
  notice.setActive(false);
}

void Stretch(GameObject& root) {
  RectTransform& rect = RectTransform::of(root);
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.stretch();
}

}  // namespace

void buildPetCarePanel(GameObject& root) {
  Stretch(root);
  Fill(FullScreen(root.transform(), "Overlay"), kDim);
  const float height = 128 + 3 * (kPanelRow.height + 12) + 156;
  GameObject& body =
      Node(root.transform(), "Body", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kPanelRow.width + 48, height}});
  Card(body, kPanel);
  Transform& t = body.transform();
  Label(t, "Title", "Pet Care", TopLeft(0, 24, kPanelRow.width + 48, 72), kTitleSize, kText);
  AddCloseButton(root, t, {1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -16.0f});
  for (int i = 0; i < 3; ++i) {
    AddRow(t, kRows[i], kPanelRow, 128 + static_cast<float>(i) * (kPanelRow.height + 12));
  }
  AddSupply(t, (kPanelRow.width + 48 - 560) * 0.5f, height - 150, 560);
  AddCoinBalance(t, 32, 28);
  AddRewardNotice(t, height - 150, kPanelRow.width + 48);
}

void buildPetCareDrawer(GameObject& root) {
  Stretch(root);
  GameObject& dim = FullScreen(root.transform(), "DimOverlay");
  Fill(dim, kDim);
  dim.setActive(false);
  const float width = kDrawerRow.width + 48;
  GameObject& drawer =
      Node(root.transform(), "Drawer", {{1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f}, {width, 1032}});
  RectTransform::of(drawer).setPivot({1.0f, 0.5f});
  Card(drawer, kPanel);
  Transform& t = drawer.transform();
  Label(t, "Title", "Pet Care", TopLeft(24, 20, width - 160, 64), kHeadingSize, kText,
        TextAnchor::MiddleLeft);
  AddCloseButton(root, t, {1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -12.0f});
  GameObject& ad = Node(t, "NativeAdsRawImage", TopLeft(24, 120, width - 48, 160));
  // Clear until the ad network draws its native ad over this rectangle.
  ad.addComponent<RawImage>()->setColor(Color::clear());
  for (int i = 0; i < 3; ++i) {
    AddRow(t, kRows[i], kDrawerRow, 296 + static_cast<float>(i) * (kDrawerRow.height + 8));
  }
  const float supplyY = 296 + 3 * (kDrawerRow.height + 8) + 8;
  AddSupply(t, 24, supplyY, width - 48);
  AddCoinBalance(t, width - 330, 20);
  AddRewardNotice(t, supplyY, width);
}

}  // namespace dogsim
