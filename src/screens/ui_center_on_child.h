#pragma once

#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_handler.h"

namespace dogsim {

class ScrollRect;
class Transform;

/// Turns the scroll view on its object into a pager: after a drag it picks
/// the nearest page, glides there every frame and reports the page.
class UICenterOnChild : public Behaviour, public PointerHandler {
 public:
  float scrollSpeed = 8.0f;
  /// The parent of the pages.
  Ref<Transform> UIGrid;
  Ref<ScrollRect> scrollRect;
  /// The normalised scroll position of each page.
  std::vector<float> pageArray;
  float targetPagePosition = 0.0f;
  bool isDrag = false;
  int pageCount = 0;
  int currentPage = 0;
  std::vector<Ref<Transform>> items;
  std::function<void(int)> onCenterChildrenCallback;

  void Awake() override;
  void Start() override;
  void Update() override;

  PointerEvents pointerEvents() const override { return PointerEvents::BeginDrag | PointerEvents::EndDrag; }
  void onBeginDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;

  void ToLeft();
  void ToRight();
  int GetCurrentPageIndex() const { return currentPage; }
  /// Moves to the page without calling back; an index that is not a page is
  /// kept within the pages (logged).
  void SetCurrentPageIndex(int index);
  int GetTotalPages() const { return pageCount; }

  /// The page whose position is nearest `position`; the lower index wins a tie.
  int NearestPage(float position) const;

 private:
  void CollectPages();
  float ScrollPosition();
  void SetScrollPosition(float value);
  void GoTo(int page);
};

}  // namespace dogsim
