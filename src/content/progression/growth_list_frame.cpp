/*
 * Builds the frame and the rows of a scrolling list panel. The frame holds a masked view with a
 * content object that stacks its children and grows with them, so callers add rows to "Content"
 * without placing them. No click handlers are attached here, so the overlay and close buttons do
 * nothing until a caller wires them.
 */
#include "content/progression/growth_list_frame.h"

#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace dogsim {

namespace {

using namespace care_ui;

// The margins are added on both sides, so the list between them is exactly one row wide.
constexpr Vector2 kPanelBodySize{kGrowthListWidth + 2.0f * kMargin, 920.0f};
constexpr float kRowHeight = 132.0f;

}  // namespace

GameObject& buildGrowthListPanel(GameObject& root, const char* title) {
  RectTransform& rect = RectTransform::of(root);
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.setSizeDelta({0.0f, 0.0f});
  Fill(FullScreen(root.transform(), "Overlay"), kDim).gameObject().addComponent<Button>();
  GameObject& body = Node(root.transform(), "PanelBody", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kPanelBodySize});
  Card(body, kPanel);
  Transform& b = body.transform();
  Label(b, "TitleText", title, TopLeft(kMargin, 28.0f, kGrowthListWidth - kTouchTarget, 80.0f), kTitleSize,
        kText, TextAnchor::MiddleLeft)
      .setFontStyle(FontStyle::Bold);
  TextButton(b, "CloseButton", "Close",
             {{1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin, -28.0f}, {200.0f, kTouchTarget}}, kSecondary, kText);
  // The height is 920 - 136 - 110 = 674, which keeps 110 units free below the list.
  GameObject& view =
      Node(b, "ScrollView", TopLeft(kMargin, 136.0f, kGrowthListWidth, kPanelBodySize.y - 136.0f - 110.0f));
  Fill(view, Color::clear());
  view.addComponent<RectMask2D>();
  GameObject& content = *GameObject::create("Content", &view.transform());
  RectTransform& contentRect = RectTransform::of(content);
  // Anchored and pivoted at the top, so added rows extend the content downwards and the first
  // stays in place.
  contentRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect.setPivot({0.5f, 1.0f});
  contentRect.setSizeDelta({0.0f, 0.0f});
  auto* layout = content.addComponent<VerticalLayoutGroup>();
  layout->setChildControlWidth(true);
  // Rows keep their own height; the fitter below then sizes the content to their sum plus spacing,
  // for two rows 132 + 16 + 132 = 280.
  layout->setChildControlHeight(false);
  layout->setChildForceExpandWidth(true);
  layout->setChildForceExpandHeight(false);
  layout->setSpacing(16.0f);
  content.addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = view.addComponent<ScrollRect>();
  scroll->setHorizontal(false);
  scroll->setContent(&contentRect);
  scroll->setViewport(&RectTransform::of(view));
  return body;
}

GameObject& buildGrowthListRow(GameObject& row) {
  // The height is set on the rect as well as the layout element, because the list's layout group
  // does not control child heights.
  RectTransform::of(row).setSizeDelta({kGrowthListWidth, kRowHeight});
  auto* element = row.addComponent<LayoutElement>();
  element->setPreferredHeight(kRowHeight);
  element->setMinHeight(kRowHeight);
  Card(row, Color::hex(0x3E2F27));
  return row;
}

}  // namespace dogsim
