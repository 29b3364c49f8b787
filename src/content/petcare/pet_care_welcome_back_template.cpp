#include <string>

#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/petcare/pet_care_templates.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/modal_panel.h"

namespace dogsim {

namespace {

using namespace care_ui;

constexpr float kWidth = 1040.0f;
constexpr float kHeight = 720.0f;

void AddStatRow(Transform& body, const char* stat, const char* icon, Color bar, float y) {
  Icon(body, std::string("WB") + stat + "Icon", icon, TopLeft(120, y, 56, 56));
  Bar(body, std::string("WB") + stat + "Slider", TopLeft(196, y + 14, 600, 28), bar);
  Label(body, std::string("WB") + stat + "Value", "80", TopLeft(812, y, 100, 56), kBodySize, kText,
        TextAnchor::MiddleLeft);
}

}  // namespace

void buildPetCareWelcomeBack(GameObject& root) {
  RectTransform& rect = RectTransform::of(root);
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.stretch();
  Fill(root, kDim);
  GameObject& body = Node(root.transform(), "Body", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kWidth, kHeight}});
  Card(body, kPanel);
  Transform& t = body.transform();
  Icon(t, "DogIcon", care_icons::kDog, TopLeft(48, 40, 160, 160));
  Label(t, "TitleText", "Welcome back!", TopLeft(236, 56, 660, 72), kTitleSize, kText,
        TextAnchor::MiddleLeft);
  Label(t, "OfflineText", "Away for 0m", TopLeft(236, 136, 660, 44), kBodySize, kTextSecondary,
        TextAnchor::MiddleLeft);
  Label(t, "Hint", "Your dog missed you. Give it a treat!", TopLeft(48, 224, kWidth - 96, 40), kCaptionSize,
        kTextSecondary, TextAnchor::MiddleLeft);
  AddStatRow(t, "Hunger", care_icons::kBone, kHungerBar, 288);
  AddStatRow(t, "Sleep", care_icons::kMoon, kSleepBar, 360);
  AddStatRow(t, "Happy", care_icons::kHeart, kHappyBar, 432);
  TextButton(t, "WBFreeBtn", "Snack: hunger +10", TopLeft(48, 560, 440, kTouchTarget), kPrimary,
             kPrimaryText);
  Button& ad = TextButton(t, "WBAdBtn", "Refill all to 80", TopLeft(kWidth - 488, 560, 440, kTouchTarget),
                          kAdBacked, kText);
  Icon(ad.gameObject().transform(), "PlayIcon", care_icons::kPlay, TopLeft(20, 24, 48, 48));
  Button& close = TextButton(t, "WBCloseBtn", "X",
                             {{1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -16.0f}, {kTouchTarget, kTouchTarget}},
                             kSecondary, kText, kHeadingSize);
  root.addComponent<ModalPanel>()->closeButton = &close;
}

}  // namespace dogsim
