#include "screens/ui_scroll_loop.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_fixture.h"

namespace dogsim::test {
namespace {

// A 300 x 200 vertical view over a three-column grid of twelve 100 x 100 cells.
class LoopListTest : public UiFixture {
 public:
  void Build(int amount) {
    Image& view = imageAt("List", {}, {300.0f, 200.0f});
    view.gameObject().addComponent<Mask>();
    scroll_ = view.gameObject().addComponent<ScrollRect>();
    RectTransform& viewport = element("Viewport", {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}, &view.gameObject());
    content_ = &element("Content", {0.0f, 1.0f}, {1.0f, 1.0f}, {}, {0.0f, 0.0f}, &viewport.gameObject());
    content_->setPivot({0.5f, 1.0f});
    auto* grid = content_->gameObject().addComponent<GridLayoutGroup>();
    grid->setCellSize({100.0f, 100.0f});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(3);
    content_->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 12; ++i) {
      cells_.push_back(&element("Cell" + std::to_string(i), {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {100.0f, 100.0f},
                                &content_->gameObject()));
    }
    scroll_->setContent(content_);
    scroll_->setViewport(&viewport);
    scroll_->setHorizontal(false);
    scroll_->setMovementType(ScrollRect::MovementType::Clamped);
    scroll_->setInertia(false);
    loop_ = content_->gameObject().addComponent<UIScrollLoop>();
    loop_->minAmount = 12;
    loop_->amount = amount;
    loop_->updateChildrenCallback = [this](int index, RectTransform&) { filled_.push_back(index); };
    env_.frames(3);
  }
  int ActiveCells() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(),
                                          [](RectTransform* c) { return c->gameObject().activeSelf(); }));
  }

  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  UIScrollLoop* loop_ = nullptr;
  std::vector<RectTransform*> cells_;
  std::vector<int> filled_;
};

TEST_F(LoopListTest, FewerItemsThanCellsHideTheSurplusAndDropWholeRowsOnly) {
  Build(7);
  EXPECT_EQ(ActiveCells(), 7);
  EXPECT_FALSE(cells_[7]->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(content_->sizeDelta().y, 300.0f)
      << "five spare cells of three columns drop one row of four";
  EXPECT_EQ(loop_->realIndex, 11);
}

TEST_F(LoopListTest, ScrollingPastTheDataHidesRecycledCellsInsteadOfFillingThem) {
  Build(14);
  EXPECT_FLOAT_EQ(content_->sizeDelta().y, 400.0f);
  filled_.clear();
  for (int step = 1; step <= 40; ++step) {
    scroll_->setVerticalNormalizedPosition(1.0f - static_cast<float>(step) / 40.0f);
    env_.frames(1);
  }
  ASSERT_FALSE(filled_.empty()) << "rows that left the top were refilled";
  EXPECT_EQ(*std::max_element(filled_.begin(), filled_.end()), 13) << "no cell shows an item past the data";
  EXPECT_LT(ActiveCells(), 12) << "the cell past the last item is hidden";
  EXPECT_GT(content_->sizeDelta().y, 400.0f) << "the content grew by the recycled rows";
}

TEST_F(LoopListTest, ScrollingBackRefillsTheEarlierItems) {
  Build(30);
  for (int step = 1; step <= 20; ++step) {
    scroll_->setVerticalNormalizedPosition(1.0f - static_cast<float>(step) / 20.0f);
    env_.frames(1);
  }
  const int furthest = loop_->realIndex;
  ASSERT_GT(furthest, 11);
  filled_.clear();
  for (int step = 1; step <= 40; ++step) {
    scroll_->setVerticalNormalizedPosition(static_cast<float>(step) / 40.0f);
    env_.frames(1);
  }
  ASSERT_FALSE(filled_.empty());
  EXPECT_EQ(*std::min_element(filled_.begin(), filled_.end()), 0) << "the first items come back at the top";
  EXPECT_LT(loop_->realIndex, furthest);
}

}  // namespace
}  // namespace dogsim::test
