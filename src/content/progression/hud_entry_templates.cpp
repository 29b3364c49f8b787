#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "content/progression/growth_templates.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace dogsim {

namespace {

using namespace care_ui;

constexpr float kEntrySize = 100.0f;
// In the top bar, left of the HUD's coin balance: the right edge below it
// holds the context buttons (drive, mount, enter).
constexpr float kFirstEntryRight = 340.0f;
constexpr float kEntryTop = 40.0f;
constexpr float kEntryStep = kEntrySize + 20.0f;

/// A square HUD entry in the top bar, `slot` 0 next to the coins.
void BuildEntry(GameObject& root, const char* icon, int slot) {
  RectTransform& rect = RectTransform::of(root);
  rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.setPivot({1.0f, 1.0f});
  rect.setAnchoredPosition({-kFirstEntryRight - kEntryStep * static_cast<float>(slot), -kEntryTop});
  rect.setSizeDelta({kEntrySize, kEntrySize});
  Card(root, kHudCard);
  root.addComponent<Button>();
  Icon(root.transform(), "Icon", icon, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {72.0f, 72.0f}});
}

void BuildDailyChallengeEntry(GameObject& root) {
  BuildEntry(root, growth_icons::kTarget, 0);
  GameObject& dot = Node(root.transform(), "DailyChallengeRedDot",
                         {{1.0f, 1.0f}, {0.5f, 0.5f}, {-12.0f, -12.0f}, {30.0f, 30.0f}});
  Card(dot, Bad());
  dot.setActive(false);
}

void BuildScreenshotEntry(GameObject& root) { BuildEntry(root, growth_icons::kShare, 1); }

}  // namespace

void registerHudEntryTemplates(Resources& resources) {
  resources.registerTemplate("GrowthIncentive/DailyChallengeEntryBtn", BuildDailyChallengeEntry);
  resources.registerTemplate("Screenshot/ScreenshotEntryBtn", BuildScreenshotEntry);
}

}  // namespace dogsim
