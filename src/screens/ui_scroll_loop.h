#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/vector2.h"

namespace dogsim {

class ContentSizeFitter;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;

/// A long list shown with a fixed pool of cells on the grid of the scroll
/// content it sits on: the row (or column) that leaves one end moves to the
/// other end and is refilled, and the content grows or shrinks by one row.
class UIScrollLoop : public Behaviour {
 public:
  /// The pooled cells (children of the content).
  int minAmount = 0;
  Ref<RectTransform> rectTransform;
  Ref<GridLayoutGroup> gridLayoutGroup;
  Ref<ContentSizeFitter> contentSizeFitter;
  /// The content's grandparent.
  Ref<ScrollRect> scrollRect;
  /// The cells in sibling order.
  std::vector<Ref<RectTransform>> children;
  Vector2 startPosition;
  /// The number of data items.
  int amount = 0;
  /// Fills a cell with the data item of that index.
  std::function<void(int, RectTransform&)> updateChildrenCallback;
  /// The data index the last cell shows.
  int realIndex = -1;
  bool hasInit = false;
  Vector2 gridLayoutSize;
  Vector2 gridLayoutPos;
  std::map<RectTransform*, Vector2> childsAnchoredPosition;
  std::map<RectTransform*, int> childsSiblingIndex;

  void Start() override;
  void OnDestroy() override;
  void SetAmount(int count);

 private:
  Routine InitChildren();
  void FirstSetUp();
  void RestoreLayout();
  void RestoreSiblingOrder();
  void FillCells();
  void ShortenForMissingItems();
  void OnScrolled();
  bool IsVertical() const;
  int RowLength() const;
  Vector2 Step() const;
  void RecycleFirstRow();
  void RecycleLastRow();
  void Fill(RectTransform& cell, int index);
  void GrowContent(float rows);
  void RebuildChildren();

  Event<Vector2>::Handle scrollSubscription_ = 0;
};

}  // namespace dogsim
