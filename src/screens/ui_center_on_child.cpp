/*
 * Snaps a scroll view to pages using normalised positions from 0 to 1. Start collects the pages,
 * the end of a drag or a step left or right picks a target, and Update eases the view towards it
 * while no drag is active. Pages are collected once, so children added or activated later are not
 * counted.
 */
#include "screens/ui_center_on_child.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace dogsim {

void UICenterOnChild::Awake() { scrollRect = getComponent<ScrollRect>(); }

void UICenterOnChild::Start() { CollectPages(); }

void UICenterOnChild::CollectPages() {
  items.clear();
  if (UIGrid) {
    for (int i = 0; i < UIGrid->childCount(); ++i) {
      Transform* child = UIGrid->getChild(i);
      // Inactive children get no page, so page numbers can differ from child indices.
      if (child->gameObject().activeSelf()) items.emplace_back(child);
    }
  }
  pageCount = static_cast<int>(items.size());
  pageArray.assign(items.size(), 0.0f);
  // Spreads the pages evenly: five give 0, 0.25, 0.5, 0.75 and 1. A single page stays at 0, and
  // the loop is then skipped, which avoids dividing by zero.
  for (int i = 1; i < pageCount; ++i) {
    pageArray[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(pageCount - 1);
  }
}

void UICenterOnChild::Update() {
  if (isDrag || !scrollRect) return;
  float position = ScrollPosition();
  // The step is a share of the remaining distance: speed 8 and a 0.05 s frame cover 0.4 of it. The
  // limit of 1 makes a long frame land on the target instead of overshooting.
  float step = std::clamp(scrollSpeed * Time::deltaTime(), 0.0f, 1.0f);
  SetScrollPosition(position + (targetPagePosition - position) * step);
}

void UICenterOnChild::onBeginDrag(PointerEventData&) { isDrag = true; }

void UICenterOnChild::onEndDrag(PointerEventData&) {
  isDrag = false;
  // NearestPage answers 0 even when there are no pages, and GoTo would then index an empty array.
  if (pageCount == 0 || !scrollRect) return;
  GoTo(NearestPage(ScrollPosition()));
}

int UICenterOnChild::NearestPage(float position) const {
  int nearest = 0;
  for (int i = 1; i < pageCount; ++i) {
    if (std::fabs(pageArray[static_cast<size_t>(i)] - position) <
        std::fabs(pageArray[static_cast<size_t>(nearest)] - position)) {
      nearest = i;
    }
  }
  return nearest;
}

void UICenterOnChild::ToLeft() {
  if (currentPage > 0) GoTo(currentPage - 1);
}

void UICenterOnChild::ToRight() {
  if (currentPage < pageCount - 1) GoTo(currentPage + 1);
}

void UICenterOnChild::SetCurrentPageIndex(int index) {
  if (pageCount == 0) return;
  if (index < 0 || index >= pageCount) {
    Log::warning("[UICenterOnChild] page " + std::to_string(index) + " is not one of the " +
                 std::to_string(pageCount) + " pages; keeping within them");
    index = std::clamp(index, 0, pageCount - 1);
  }
  currentPage = index;
  targetPagePosition = pageArray[static_cast<size_t>(index)];
}

// Does no range check, so callers must pass an existing page.
void UICenterOnChild::GoTo(int page) {
  currentPage = page;
  targetPagePosition = pageArray[static_cast<size_t>(page)];
  if (onCenterChildrenCallback) onCenterChildrenCallback(page);
}

float UICenterOnChild::ScrollPosition() {
  // A view that scrolls both ways is paged horizontally.
  return scrollRect->horizontal() ? scrollRect->horizontalNormalizedPosition()
                                  : scrollRect->verticalNormalizedPosition();
}

void UICenterOnChild::SetScrollPosition(float value) {
  if (scrollRect->horizontal()) {
    scrollRect->setHorizontalNormalizedPosition(value);
  } else {
    scrollRect->setVerticalNormalizedPosition(value);
  }
}

}  // namespace dogsim
