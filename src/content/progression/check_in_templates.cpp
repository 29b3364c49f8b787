#include <string>

#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "content/progression/growth_templates.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/daily_check_in_config.h"

namespace dogsim {

namespace {

using namespace care_ui;

constexpr Vector2 kBodySizePx{1560.0f, 780.0f};
constexpr Vector2 kTileSize{190.0f, 330.0f};
constexpr float kTileGap = 20.0f;
constexpr float kTilesTop = 150.0f;

const char* BonusText(int day) {
  switch (day) {
    case 5:
      return "+Speed";
    case 6:
      return "+EXP";
    case 7:
      return "GRAND PRIZE";
    default:
      return "";
  }
}

void BuildDayTile(Transform& body, int index) {
  const int day = index + 1;
  const bool grand = day == DailyCheckInConfig::TotalDays;
  const float rowWidth = 7.0f * kTileSize.x + 6.0f * kTileGap;
  const float x = (kBodySizePx.x - rowWidth) * 0.5f + static_cast<float>(index) * (kTileSize.x + kTileGap);
  GameObject& tile =
      Node(body, "DayItem_" + std::to_string(index), TopLeft(x, kTilesTop, kTileSize.x, kTileSize.y));
  Card(tile, grand ? Color::hex(0x4E342E) : Color::hex(0x3E2F27));
  Transform& t = tile.transform();
  Label(t, "DayLabel", "Day " + std::to_string(day), TopLeft(0.0f, 14.0f, kTileSize.x, 44.0f), kBodySize,
        kText)
      .setFontStyle(FontStyle::Bold);
  Icon(t, "RewardIcon", grand ? growth_icons::kChest : care_icons::kCoin,
       TopLeft(35.0f, 66.0f, 120.0f, 120.0f));
  Label(t, "RewardAmount",
        std::to_string(DailyCheckInConfig::Rewards[static_cast<std::size_t>(index)].coinAmount),
        TopLeft(0.0f, 190.0f, kTileSize.x, 50.0f), kHeadingSize, kCoin)
      .setFontStyle(FontStyle::Bold);
  Label(t, "BonusLabel", BonusText(day), TopLeft(0.0f, 240.0f, kTileSize.x, 36.0f), kCaptionSize,
        grand ? kPrimary : kTextSecondary);
  Icon(t, "CheckMark", growth_icons::kCheck, TopLeft(65.0f, 272.0f, 56.0f, 56.0f))
      .gameObject()
      .setActive(false);
  Icon(t, "LockIcon", growth_icons::kLock, TopLeft(70.0f, 276.0f, 48.0f, 48.0f))
      .gameObject()
      .setActive(false);
  GameObject& glow = FullScreen(t, "TodayGlow");
  Card(glow, Color::hex(0xFFD54F, 0.3f)).setRaycastTarget(false);
  glow.setActive(false);
}

Button& ClaimButton(Transform& body, const char* name, const char* label, float x, Color color) {
  Button& button = TextButton(body, name, "",
                              {{0.5f, 0.0f}, {0.5f, 0.0f}, {x, 44.0f}, {380.0f, kTouchTarget}}, color, kText);
  Label(button.gameObject().transform(), "Label", label,
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {380.0f, kTouchTarget}}, kBodySize, kText)
      .setFontStyle(FontStyle::Bold);
  return button;
}

void BuildCheckInPanel(GameObject& root) {
  RectTransform& rect = RectTransform::of(root);
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.setSizeDelta({0.0f, 0.0f});
  Fill(FullScreen(root.transform(), "Overlay"), kDim).gameObject().addComponent<Button>();
  GameObject& body = Node(root.transform(), "PanelBody", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kBodySizePx});
  Card(body, kPanel);
  Transform& b = body.transform();
  Label(b, "TitleText", "7-Day Check-In", TopLeft(kMargin, 28.0f, kBodySizePx.x - 2.0f * kMargin, 80.0f),
        kTitleSize, kText)
      .setFontStyle(FontStyle::Bold);
  TextButton(b, "CloseButton", "Close",
             {{1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin, -28.0f}, {200.0f, kTouchTarget}}, kSecondary, kText);
  for (int i = 0; i < DailyCheckInConfig::TotalDays; ++i) BuildDayTile(b, i);
  Label(b, "StreakInfo", "",
        TopLeft(kMargin, kTilesTop + kTileSize.y + 20.0f, kBodySizePx.x - 2.0f * kMargin, 56.0f),
        kHeadingSize, kTextSecondary);
  ClaimButton(b, "ClaimBtn", "Claim", -210.0f, Good());
  ClaimButton(b, "ClaimDoubleBtn", "Watch Ad x2", 210.0f, kAdBacked);
}

}  // namespace

void registerCheckInTemplates(Resources& resources) {
  resources.registerTemplate("GrowthIncentive/DailyCheckInPanel", BuildCheckInPanel);
}

}  // namespace dogsim
