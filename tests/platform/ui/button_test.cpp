#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

namespace dogsim::test {
namespace {

class ButtonTest : public UiFixture {
 public:
  ButtonTest() {
    panel_ = &element("Panel", {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}).gameObject();
    Image& image = imageAt("PlayBtn", {0.0f, 0.0f}, {300.0f, 120.0f}, panel_);
    button_ = image.gameObject().addComponent<Button>();
    button_->onClick().add([this] { ++clicks_; });
  }

  GameObject* panel_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ButtonTest, ClickByNameReachesTheListeners) {
  EXPECT_TRUE(ui_.click("PlayBtn"));
  EXPECT_EQ(clicks_, 1);
  EXPECT_TRUE(env_.engine().module<EventSystem>().isPointerOverUI(0));
}

TEST_F(ButtonTest, PressAndReleaseOnDifferentControlsIsNoClick) {
  EventSystem& events = env_.engine().module<EventSystem>();
  events.pointerDown(0, {960.0f, 540.0f});
  EXPECT_EQ(events.pointerUp(0, {100.0f, 100.0f}), nullptr);
  events.pointerDown(0, {100.0f, 100.0f});
  EXPECT_EQ(events.pointerUp(0, {960.0f, 540.0f}), nullptr);
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(events.isPointerOverUI());
  events.pointerMove(0, {100.0f, 100.0f});
  EXPECT_FALSE(events.isPointerOverUI());
}

struct BlockCase {
  const char* name;
  void (*block)(ButtonTest&);
};

class BlockedPressTest : public ButtonTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockedPressTest, PressDoesNotReachTheListeners) {
  GetParam().block(*this);
  ui_.clickAt({960.0f, 540.0f});
  EXPECT_EQ(clicks_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockedPressTest,
    ::testing::Values(
        BlockCase{"NotInteractable", [](ButtonTest& fixture) { fixture.button_->setInteractable(false); }},
        BlockCase{"ButtonDisabled", [](ButtonTest& fixture) { fixture.button_->setEnabled(false); }},
        BlockCase{
            "GroupNotInteractable",
            [](ButtonTest& fixture) { fixture.panel_->addComponent<CanvasGroup>()->setInteractable(false); }},
        BlockCase{"GroupLetsPressesThrough",
                  [](ButtonTest& fixture) {
                    fixture.panel_->addComponent<CanvasGroup>()->setBlocksRaycasts(false);
                  }},
        BlockCase{"OuterGroupNotInteractable",
                  [](ButtonTest& fixture) {
                    fixture.canvasObject_->addComponent<CanvasGroup>()->setInteractable(false);
                  }},
        BlockCase{"OverlaidByLaterGraphic",
                  [](ButtonTest& fixture) {
                    fixture.imageAt("Dim", {0.0f, 0.0f}, {1920.0f, 1080.0f}).setColor(Color::clear());
                  }}),
    [](const ::testing::TestParamInfo<BlockCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ButtonTest, InactiveButtonCannotBeFoundOrPressed) {
  panel_->setActive(false);
  EXPECT_FALSE(ui_.click("PlayBtn"));
  EXPECT_EQ(ui_.clickAt({960.0f, 540.0f}), nullptr);
  EXPECT_EQ(clicks_, 0);
  panel_->setActive(true);
  EXPECT_TRUE(ui_.click("PlayBtn"));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, GroupThatLetsPressesThroughReachesWhatIsBelow) {
  Image& cover = imageAt("Cover", {0.0f, 0.0f}, {1920.0f, 1080.0f});
  auto* group = cover.gameObject().addComponent<CanvasGroup>();
  EXPECT_FALSE(ui_.click("PlayBtn"));
  group->setBlocksRaycasts(false);
  EXPECT_TRUE(ui_.click("PlayBtn"));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, HigherSortingCanvasIsOnTop) {
  GameObject* top = GameObject::create("TopCanvas");
  top->addComponent<Canvas>()->setSortingOrder(5);
  top->addComponent<RectTransform>();
  imageAt("Popup", {0.0f, 0.0f}, {600.0f, 600.0f}, top);
  EXPECT_FALSE(ui_.click("PlayBtn"));
  top->getComponent<Canvas>()->setSortingOrder(-5);
  EXPECT_TRUE(ui_.click("PlayBtn"));
}

TEST_F(ButtonTest, CancelledOrDraggedOffPressIsNoClick) {
  Image& image = *button_->gameObject().getComponent<Image>();
  EventSystem& events = env_.engine().module<EventSystem>();
  events.pointerDown(3, {960.0f, 540.0f});
  events.pointerCancel(3);
  EXPECT_EQ(image.tint(), button_->colors().normalColor);
  events.pointerDown(3, {960.0f, 540.0f});
  events.pointerMove(3, {100.0f, 100.0f});
  EXPECT_EQ(image.tint(), button_->colors().normalColor);
  EXPECT_EQ(events.pointerUp(3, {100.0f, 100.0f}), nullptr);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(events.isPointerOverUI(3));
}

TEST_F(ButtonTest, TintFollowsPressAndInteractable) {
  Image& image = *button_->gameObject().getComponent<Image>();
  EventSystem& events = env_.engine().module<EventSystem>();
  events.pointerDown(0, {960.0f, 540.0f});
  EXPECT_EQ(image.tint(), button_->colors().pressedColor);
  events.pointerUp(0, {960.0f, 540.0f});
  EXPECT_EQ(image.tint(), button_->colors().normalColor);
  panel_->addComponent<CanvasGroup>()->setInteractable(false);
  UiDrawList list = env_.engine().module<UiSystem>().drawList();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_FLOAT_EQ(list.items[0].color.a, button_->colors().disabledColor.a);
}

}  // namespace
}  // namespace dogsim::test
