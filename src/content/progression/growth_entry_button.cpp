/*
 * Places an entry button by slot number, counting down from the top right corner and starting a
 * new column further left when one is full.
 */
#include "content/progression/growth_entry_button.h"

#include <cstdlib>

#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"

namespace dogsim {

namespace {

using namespace care_ui;

constexpr float kButtonSize = 150.0f;
constexpr float kColumnTop = 200.0f;
// Button size plus a gap of 24 gives 174, used both down a column and between columns.
constexpr float kSlotStep = kButtonSize + 24.0f;
constexpr int kSlotsPerColumn = 4;

}  // namespace

GrowthEntry buildGrowthEntryButton(Transform& canvas, const char* name, const char* label, const char* icon,
                                   int slot) {
  // Slot 5 gives quotient 1 and remainder 1: one column to the left, and y = -200 - 174 = -374.
  const float x = -kMargin - kSlotStep * static_cast<float>(std::div(slot, kSlotsPerColumn).quot);
  const float y = -kColumnTop - kSlotStep * static_cast<float>(std::div(slot, kSlotsPerColumn).rem);
  Button& button = TextButton(
      canvas, name, "", {{1.0f, 1.0f}, {1.0f, 1.0f}, {x, y}, {kButtonSize, kButtonSize}}, kPanel, kText);
  Transform& t = button.gameObject().transform();
  Icon(t, "Icon", icon, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {96.0f, 96.0f}});
  Label(t, "Label", label, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {kButtonSize, 36.0f}}, kCaptionSize,
        kText);
  GameObject& dot = Node(t, "RedDot", {{1.0f, 1.0f}, {0.5f, 0.5f}, {-14.0f, -14.0f}, {34.0f, 34.0f}});
  Card(dot, Bad());
  // Hidden at first; callers get the pointer to switch it on.
  dot.setActive(false);
  return {&button, &dot};
}

}  // namespace dogsim
