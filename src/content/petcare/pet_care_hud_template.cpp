#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/petcare/pet_care_templates.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace dogsim {

namespace {

using namespace care_ui;

constexpr float kWidth = 460.0f;
constexpr float kRowHeight = 64.0f;
constexpr float kPadding = 12.0f;
// Below the dog's portrait and bars, which take the top of the screen's corner.
constexpr float kTop = 200.0f;

struct HudRow {
  const char* stat;
  const char* icon;
  const char* warning;
  Color bar;
};

void AddRow(Transform& card, const HudRow& row, int index) {
  const float y = kPadding + static_cast<float>(index) * kRowHeight;
  Icon(card, std::string(row.stat) + "Icon", row.icon, TopLeft(16, y + 4, 56, 56));
  Bar(card, std::string(row.stat) + "Slider", TopLeft(88, y + 20, 250, 24), row.bar);
  Label(card, std::string(row.stat) + "Value", "80", TopLeft(346, y + 4, 64, 56), kBodySize, kText,
        TextAnchor::MiddleRight);
  Image& warning = Icon(card, row.warning, care_icons::kWarning, TopLeft(416, y + 14, 36, 36));
  warning.gameObject().setActive(false);
}

}  // namespace

void buildPetCareHud(GameObject& root) {
  RectTransform& rect = RectTransform::of(root);
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.setPivot({0.0f, 1.0f});
  rect.setAnchoredPosition({kMargin, -kTop});
  rect.setSizeDelta({kWidth, kPadding * 2 + kRowHeight * 3});
  Card(root, kHudCard);
  root.addComponent<Button>()->setTransition(Selectable::Transition::None);
  const HudRow rows[] = {{"Hunger", care_icons::kBone, "WarningIcon1", kHungerBar},
                         {"Sleep", care_icons::kMoon, "WarningIcon2", kSleepBar},
                         {"Happy", care_icons::kHeart, "WarningIcon3", kHappyBar}};
  for (int i = 0; i < 3; ++i) AddRow(root.transform(), rows[i], i);
}

}  // namespace dogsim
