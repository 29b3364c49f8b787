#include "screens/ui_scroll_loop.h"

#include <algorithm>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace dogsim {

void UIScrollLoop::Start() { startRoutine(InitChildren()); }

void UIScrollLoop::OnDestroy() {
  if (scrollRect && scrollSubscription_ != 0) scrollRect->onValueChanged().remove(scrollSubscription_);
}

void UIScrollLoop::SetAmount(int count) {
  amount = count;
  startRoutine(InitChildren());
}

Routine UIScrollLoop::InitChildren() {
  co_await NextFrame();
  if (!hasInit) {
    FirstSetUp();
  } else {
    RestoreLayout();
  }
  if (!rectTransform || !gridLayoutGroup) co_return;
  FillCells();
  startPosition = rectTransform->anchoredPosition();
  hasInit = true;
  realIndex = static_cast<int>(children.size()) - 1;
  for (int i = 0; i < minAmount && i < static_cast<int>(children.size()); ++i) {
    children[static_cast<size_t>(i)]->gameObject().setActive(i < amount);
  }
  ShortenForMissingItems();
}

void UIScrollLoop::FirstSetUp() {
  rectTransform = getComponent<RectTransform>();
  gridLayoutGroup = getComponent<GridLayoutGroup>();
  contentSizeFitter = getComponent<ContentSizeFitter>();
  if (!rectTransform || !gridLayoutGroup) {
    Log::error("[UIScrollLoop] '" + gameObject().name() + "' needs a rectangle and a grid layout");
    return;
  }
  rectTransform->rect();  // lays the grid out once before it is switched off
  gridLayoutGroup->setEnabled(false);
  if (contentSizeFitter) contentSizeFitter->setEnabled(false);
  gridLayoutPos = rectTransform->anchoredPosition();
  gridLayoutSize = rectTransform->sizeDelta();
  Transform* parent = transform().parent();
  Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
  scrollRect = grandparent != nullptr ? grandparent->gameObject().getComponent<ScrollRect>() : nullptr;
  if (scrollRect) scrollSubscription_ = scrollRect->onValueChanged().add([this](Vector2) { OnScrolled(); });
  for (int i = 0; i < transform().childCount(); ++i) {
    auto* cell = transform().getChild(i)->gameObject().getComponent<RectTransform>();
    if (cell == nullptr) continue;
    childsAnchoredPosition[cell] = cell->anchoredPosition();
    childsSiblingIndex[cell] = cell->transform().siblingIndex();
  }
}

void UIScrollLoop::RestoreLayout() {
  if (!rectTransform) return;
  rectTransform->setAnchoredPosition(gridLayoutPos);
  rectTransform->setSizeDelta(gridLayoutSize);
  children.clear();
  realIndex = -1;
  RestoreSiblingOrder();
  for (int i = 0; i < transform().childCount(); ++i) {
    auto* cell = transform().getChild(i)->gameObject().getComponent<RectTransform>();
    if (cell == nullptr) continue;
    auto found = childsAnchoredPosition.find(cell);
    if (found == childsAnchoredPosition.end()) {
      Log::error("childsAnchoredPosition no contain " + cell->gameObject().name());
      continue;
    }
    cell->setAnchoredPosition(found->second);
  }
}

void UIScrollLoop::RestoreSiblingOrder() {
  // Only cells still under the content are looked up, so a destroyed cell is never reached.
  std::vector<std::pair<int, RectTransform*>> order;
  for (int i = 0; i < transform().childCount(); ++i) {
    auto* cell = transform().getChild(i)->gameObject().getComponent<RectTransform>();
    auto found = childsSiblingIndex.find(cell);
    if (found != childsSiblingIndex.end()) order.emplace_back(found->second, cell);
  }
  std::sort(order.begin(), order.end());
  for (const auto& [index, cell] : order) cell->transform().setSiblingIndex(index);
}

void UIScrollLoop::FillCells() {
  children.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    auto* cell = transform().getChild(i)->gameObject().getComponent<RectTransform>();
    if (cell == nullptr) continue;
    cell->gameObject().setActive(true);
    children.emplace_back(cell);
    if (updateChildrenCallback) updateChildrenCallback(static_cast<int>(children.size()) - 1, *cell);
  }
}

void UIScrollLoop::ShortenForMissingItems() {
  int rows = (minAmount - amount) / RowLength();
  if (rows > 0) GrowContent(static_cast<float>(-rows));
}

bool UIScrollLoop::IsVertical() const {
  return gridLayoutGroup->constraint() == GridLayoutGroup::Constraint::FixedColumnCount;
}

int UIScrollLoop::RowLength() const { return gridLayoutGroup->constraintCount(); }

Vector2 UIScrollLoop::Step() const { return gridLayoutGroup->cellSize() + gridLayoutGroup->spacing(); }

void UIScrollLoop::OnScrolled() {
  if (!hasInit || !rectTransform || transform().childCount() < minAmount || children.empty()) return;
  Vector2 position = rectTransform->anchoredPosition();
  Rect view = scrollRect->viewport()->screenRect();
  Rect first = children.front()->screenRect();
  Rect last = children.back()->screenRect();
  Vector2 spacing = gridLayoutGroup->spacing();
  bool vertical = IsVertical();
  bool towardsEnd = vertical ? position.y > startPosition.y : position.x < startPosition.x;
  if (towardsEnd && realIndex < amount - 1) {
    bool firstRowGone = vertical ? view.yMax() <= first.y : view.x >= first.xMax();
    if (firstRowGone) RecycleFirstRow();
  } else if (static_cast<int>(children.size()) < realIndex + 1) {
    bool lastRowGone = vertical ? view.y - spacing.y > last.yMax() : view.xMax() + spacing.x <= last.x;
    if (lastRowGone) RecycleLastRow();
  }
  startPosition = position;
}

void UIScrollLoop::RecycleFirstRow() {
  Vector2 lastPosition = children.back()->anchoredPosition();
  bool vertical = IsVertical();
  for (int i = 0; i < RowLength() && i < static_cast<int>(children.size()); ++i) {
    RectTransform& cell = *children[static_cast<size_t>(i)];
    cell.transform().setAsLastSibling();
    Vector2 own = cell.anchoredPosition();
    cell.setAnchoredPosition(vertical ? Vector2{own.x, lastPosition.y - Step().y}
                                      : Vector2{lastPosition.x + Step().x, own.y});
    ++realIndex;
    if (realIndex > amount - 1) {
      cell.gameObject().setActive(false);
    } else {
      Fill(cell, realIndex);
    }
  }
  GrowContent(1.0f);
  RebuildChildren();
}

void UIScrollLoop::RecycleLastRow() {
  Vector2 firstPosition = children.front()->anchoredPosition();
  bool vertical = IsVertical();
  int count = static_cast<int>(children.size());
  for (int i = 0; i < RowLength() && i < count; ++i) {
    RectTransform& cell = *children[static_cast<size_t>(count - 1 - i)];
    cell.transform().setAsFirstSibling();
    Vector2 own = cell.anchoredPosition();
    cell.setAnchoredPosition(vertical ? Vector2{own.x, firstPosition.y + Step().y}
                                      : Vector2{firstPosition.x - Step().x, own.y});
    Fill(cell, realIndex - count + 1 - (i + 1));
  }
  realIndex -= RowLength();
  GrowContent(-1.0f);
  RebuildChildren();
}

void UIScrollLoop::Fill(RectTransform& cell, int index) {
  cell.gameObject().setActive(true);
  if (updateChildrenCallback) updateChildrenCallback(index, cell);
}

void UIScrollLoop::GrowContent(float rows) {
  Vector2 size = rectTransform->sizeDelta();
  if (IsVertical()) {
    size.y += rows * Step().y;
  } else {
    size.x += rows * Step().x;
  }
  rectTransform->setSizeDelta(size);
}

void UIScrollLoop::RebuildChildren() {
  children.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    auto* cell = transform().getChild(i)->gameObject().getComponent<RectTransform>();
    if (cell != nullptr) children.emplace_back(cell);
  }
}

}  // namespace dogsim
