#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "content/progression/growth_list_frame.h"
#include "content/progression/growth_templates.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace dogsim {

namespace {

using namespace care_ui;

}  // namespace

namespace {

void BuildAchievementPanel(GameObject& root) {
  GameObject& body = buildGrowthListPanel(root, "Achievements");
  Label(body.transform(), "TotalProgress", "",
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kGrowthSummaryY}, {kGrowthListWidth, 50.0f}}, kBodySize,
        kTextSecondary);
}

void BuildAchievementRow(GameObject& row) {
  buildGrowthListRow(row);
  Transform& r = row.transform();
  Label(r, "Name", "", TopLeft(32.0f, 16.0f, 520.0f, 56.0f), kHeadingSize, kText, TextAnchor::MiddleLeft)
      .setFontStyle(FontStyle::Bold);
  Label(r, "Desc", "", TopLeft(32.0f, 72.0f, 520.0f, 44.0f), kCaptionSize, kTextSecondary,
        TextAnchor::MiddleLeft);
  Bar(r, "ProgressBar", TopLeft(580.0f, 34.0f, 240.0f, 28.0f), kPrimary);
  Label(r, "ProgressText", "", TopLeft(580.0f, 70.0f, 240.0f, 44.0f), kBodySize, kText);
  Icon(r, "CoinIcon", care_icons::kCoin, TopLeft(846.0f, 42.0f, 48.0f, 48.0f));
  Label(r, "RewardText", "", TopLeft(898.0f, 36.0f, 190.0f, 60.0f), kBodySize, kCoin, TextAnchor::MiddleLeft);
  TextButton(r, "ClaimBtn", "Claim", TopLeft(1010.0f, 24.0f, 130.0f, kTouchTarget - 12.0f), Good(), kText)
      .gameObject()
      .setActive(false);
  TextButton(r, "ClaimDoubleBtn", "x2 Ad", TopLeft(1156.0f, 24.0f, 130.0f, kTouchTarget - 12.0f), kAdBacked,
             kText)
      .gameObject()
      .setActive(false);
  GameObject& claimed = Node(r, "ClaimedIcon", TopLeft(1010.0f, 24.0f, 276.0f, kTouchTarget - 12.0f));
  Icon(claimed.transform(), "Check", growth_icons::kCheck, TopLeft(0.0f, 12.0f, 60.0f, 60.0f));
  Label(claimed.transform(), "Label", "Claimed", TopLeft(70.0f, 0.0f, 200.0f, 84.0f), kBodySize, Good(),
        TextAnchor::MiddleLeft);
  claimed.setActive(false);
}

}  // namespace

void registerAchievementTemplates(Resources& resources) {
  resources.registerTemplate("GrowthIncentive/AchievementPanel", BuildAchievementPanel);
  resources.registerTemplate("GrowthIncentive/AchItem_0", BuildAchievementRow);
}

}  // namespace dogsim
