#include "screens/ui_center_on_child.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_fixture.h"

namespace dogsim::test {
namespace {

// A 400 x 300 horizontal view (x 760..1160) over five pages of 400 each.
class PagerTest : public UiFixture {
 public:
  PagerTest() {
    Image& view = imageAt("Pager", {}, {400.0f, 300.0f});
    view.gameObject().addComponent<Mask>();
    scroll_ = view.gameObject().addComponent<ScrollRect>();
    RectTransform& content =
        element("Pages", {0.0f, 0.0f}, {0.0f, 1.0f}, {}, {2000.0f, 0.0f}, &view.gameObject());
    content.setPivot({0.0f, 0.5f});
    for (int i = 0; i < 5; ++i) {
      element("Page" + std::to_string(i), {0.0f, 0.0f}, {0.0f, 1.0f},
              {400.0f * static_cast<float>(i) + 200.0f, 0.0f}, {400.0f, 0.0f}, &content.gameObject());
    }
    scroll_->setContent(&content);
    scroll_->setVertical(false);
    scroll_->setMovementType(ScrollRect::MovementType::Clamped);
    scroll_->setInertia(false);
    pager_ = view.gameObject().addComponent<UICenterOnChild>();
    pager_->UIGrid = &content.transform();
    pager_->onCenterChildrenCallback = [this](int page) { told_.push_back(page); };
    env_.frames(1);
  }

  ScrollRect* scroll_ = nullptr;
  UICenterOnChild* pager_ = nullptr;
  std::vector<int> told_;
};

TEST_F(PagerTest, FivePagesSitAtQuartersAndTheNearestWinsWithTheLowerOnATie) {
  EXPECT_EQ(pager_->pageArray, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(pager_->GetTotalPages(), 5);
  EXPECT_EQ(pager_->NearestPage(0.375f), 1);
  EXPECT_EQ(pager_->NearestPage(0.38f), 2);
  EXPECT_EQ(pager_->NearestPage(-0.2f), 0);
}

TEST_F(PagerTest, ADragEndsOnTheNearestPageAndTheViewGlidesThere) {
  ui_.drag({1100.0f, 540.0f}, {1100.0f - 1000.0f, 540.0f}, 8);
  EXPECT_EQ(told_, std::vector<int>{2}) << "a drag of 2.5 pages ends nearest the third";
  EXPECT_EQ(pager_->GetCurrentPageIndex(), 2);
  env_.seconds(2.0f);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 0.5f, 0.01f);
}

TEST_F(PagerTest, ArrowsStopAtTheEndsWithoutCallingBack) {
  pager_->ToLeft();
  EXPECT_TRUE(told_.empty());
  for (int i = 0; i < 4; ++i) pager_->ToRight();
  EXPECT_EQ(told_, (std::vector<int>{1, 2, 3, 4}));
  pager_->ToRight();
  EXPECT_EQ(told_.size(), 4u) << "the last page calls nobody";
  env_.seconds(2.0f);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 1.0f, 0.01f);
}

TEST_F(PagerTest, SettingAPageOutsideThePagesKeepsWithinThemWithALogLine) {
  pager_->SetCurrentPageIndex(9);
  EXPECT_EQ(pager_->GetCurrentPageIndex(), 4);
  EXPECT_TRUE(told_.empty()) << "setting a page calls nobody";
  EXPECT_TRUE(env_.log().containsFragment("page 9 is not one of the 5 pages"));
}

}  // namespace
}  // namespace dogsim::test
