#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "content/progression/growth_list_frame.h"
#include "content/progression/growth_templates.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dogsim {

namespace {

using namespace care_ui;

void BuildChallengeRow(Transform& list, int index) {
  GameObject& row = buildGrowthListRow(*GameObject::create("ChallengeItem_" + std::to_string(index), &list));
  Transform& r = row.transform();
  Label(r, "Desc", "", TopLeft(32.0f, 16.0f, 620.0f, 60.0f), kHeadingSize, kText, TextAnchor::MiddleLeft)
      .setFontStyle(FontStyle::Bold);
  Icon(r, "CoinIcon", care_icons::kCoin, TopLeft(32.0f, 80.0f, 40.0f, 40.0f));
  Label(r, "RewardText", "", TopLeft(82.0f, 74.0f, 300.0f, 52.0f), kBodySize, kCoin, TextAnchor::MiddleLeft);
  Bar(r, "ProgressBar", TopLeft(680.0f, 40.0f, 260.0f, 28.0f), kPrimary);
  Label(r, "ProgressText", "", TopLeft(680.0f, 74.0f, 260.0f, 44.0f), kBodySize, kText);
  TextButton(r, "ClaimBtn", "Claim", TopLeft(1010.0f, 24.0f, 130.0f, kTouchTarget - 12.0f), Good(), kText)
      .gameObject()
      .setActive(false);
  TextButton(r, "ClaimDoubleBtn", "x2 Ad", TopLeft(1156.0f, 24.0f, 130.0f, kTouchTarget - 12.0f), kAdBacked,
             kText)
      .gameObject()
      .setActive(false);
  Icon(r, "CompletedIcon", growth_icons::kCheck, TopLeft(1108.0f, 24.0f, 84.0f, 84.0f))
      .gameObject()
      .setActive(false);
}

void BuildChallengePanel(GameObject& root) {
  GameObject& body = buildGrowthListPanel(root, "Daily Challenges");
  Transform& list = body.transform().findDeep("Content")->gameObject().transform();
  for (int i = 0; i < 3; ++i) BuildChallengeRow(list, i);
  Transform& b = body.transform();
  const float left = -kGrowthListWidth * 0.5f;
  Label(b, "AllRewardText", "Complete all three for a bonus of 100 coins",
        {{0.5f, 0.0f}, {0.0f, 0.5f}, {left, kGrowthSummaryY + 20.0f}, {760.0f, 50.0f}}, kBodySize, kCoin,
        TextAnchor::MiddleLeft);
  Bar(b, "AllProgressBar",
      {{0.5f, 0.0f}, {0.0f, 0.5f}, {left + 800.0f, kGrowthSummaryY + 20.0f}, {360.0f, 28.0f}}, Good());
  Label(b, "AllProgressText", "0/3",
        {{0.5f, 0.0f}, {0.0f, 0.5f}, {left + 1180.0f, kGrowthSummaryY + 20.0f}, {120.0f, 50.0f}}, kBodySize,
        kText);
}

}  // namespace

void registerChallengeTemplates(Resources& resources) {
  resources.registerTemplate("GrowthIncentive/DailyChallengePanel", BuildChallengePanel);
}

}  // namespace dogsim
