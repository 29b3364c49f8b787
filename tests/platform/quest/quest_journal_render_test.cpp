/*
 * Draws the journal window and the giver's dialogue into a real 1280 x 720 frame and samples
 * pixels to prove that they can be read. Setup builds a camera with a plain sky colour, a giver
 * with two quests and a journal. Each test then opens a window, draws, and looks up the rectangles
 * of named interface objects to know where to sample. Those rectangles measure y from the opposite
 * edge to the image rows, so y is flipped before each such lookup.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest_fixture.h"
#include "platform/quest/quest_journal_window.h"
#include "platform/quest/quest_ui_kit.h"
#include "platform/render/render_fixture.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

constexpr Color kSky = Color::hex(0x8EC9F0);

// Starts from the wolf hunt and keeps its nodes. The counter and the condition that names it must
// be replaced together, or the condition would test a counter the quest lacks and never hold.
QuestDefinition BoneHunt() {
  QuestDefinition quest = WolfHunt("BoneHunt");
  quest.title = "Buried Treasure";
  quest.description = "Someone buried bones all over the park. Sniff out three of them and dig them up.";
  quest.offerContent = {QuestContent::icon("Coins", 30), QuestContent::icon("XP", 15)};
  quest.counters[0] = {.name = "bones", .displayName = "Bones dug up", .goal = 3, .messages = {{"Bone"}}};
  quest.nodes[1].conditions[0].counter = "bones";
  return quest;
}

/// A 1280 x 720 window over a sky, with a farmer offering two quests to the dog.
class QuestJournalRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    // Skipping here also keeps the test body from running, so the tests can use the giver and
    // journal without checking them.
    if (!available()) GTEST_SKIP() << "no display";
    window().resize(1280, 720);
    GameObject* camera = GameObject::create("Main Camera");
    camera->setTag(Camera::kMainCameraTag);
    camera->addComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    camera->getComponent<Camera>()->backgroundColor = kSky;
    giver = GameObject::create("Farmer")->addComponent<QuestGiver>();
    giver->displayName = "Farmer Joe";
    journal = GameObject::create("Dog")->addComponent<QuestJournal>();
    for (const QuestDefinition& definition : {WolfHunt(), BoneHunt()}) {
      // Giver and fixture share each quest, so a test can pass the very object on offer to the
      // journal.
      quests.push_back(std::make_shared<Quest>(definition));
      giver->addQuest(quests.back());
    }
  }

  QuestGiver* giver = nullptr;
  QuestJournal* journal = nullptr;
  std::vector<std::shared_ptr<Quest>> quests;
};

TEST_F(QuestJournalRenderTest, TheJournalWithTwoQuestsInProgressIsDrawnLegiblyAt1280x720) {
  for (const std::shared_ptr<Quest>& quest : quests) ASSERT_TRUE(journal->acceptQuest(*giver, *quest));
  // Three of five wolves and one of three bones leave both quests in progress, with different
  // counts to draw.
  for (int i = 0; i < 3; ++i) MessageSystem::current()->send("Killed", "Wolf");
  MessageSystem::current()->send("Bone", "");
  journal->showJournalWindow();
  drawFrame();
  // The first frame's picture is dropped; the checks read the second, when the newly opened window
  // has already been through a full frame.
  const Texture2D frame = drawFrame();
  keep(frame, "quest_journal_1280x720");
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);

  // Around the panel the sky shows dimmed; inside it the panel's dark body.
  const Color corner = pixel(frame, 10, 10);
  // The expected colour is the sky at 40 percent brightness, since the open window darkens what
  // lies around it.
  EXPECT_LT(colorDistance(corner, {kSky.r * 0.4f, kSky.g * 0.4f, kSky.b * 0.4f, 1.0f}), 0.05f);
  const Rect panel = RectTransform::of(*UiDriver::findActive("Panel")).screenRect();
  EXPECT_EQ(panel.width, 960.0f) << "1440 reference pixels at two thirds";
  const int bodyX = static_cast<int>(panel.x + 12.0f);
  const int bodyY = frame.height - static_cast<int>(panel.center().y);
  EXPECT_LT(luminance(pixel(frame, bodyX, bodyY)), 0.2f);
  // Both cards' counters read in white on the card.
  for (const char* name : {"Progress_wolves", "Progress_bones"}) {
    GameObject* label = UiDriver::findActive(name);
    ASSERT_NE(label, nullptr) << name;
    const Rect text = RectTransform::of(*label).screenRect();
    int bright = 0;
    // Walks the label's rectangle and counts near-white pixels, which proves visible text without
    // depending on exact letter shapes. In a 720-row frame, y = 0 is read from row 719.
    for (int y = static_cast<int>(text.y); y < static_cast<int>(text.yMax()); ++y) {
      for (int x = static_cast<int>(text.x); x < static_cast<int>(text.xMax()); ++x) {
        if (luminance(pixel(frame, x, frame.height - 1 - y)) > 0.8f) ++bright;
      }
    }
    EXPECT_GT(bright, 40) << name;
  }
}

TEST_F(QuestJournalRenderTest, TheGiverDialogueShowsItsOffersWithAcceptButtons) {
  giver->startDialogue(*journal);
  drawFrame();
  const Texture2D frame = drawFrame();
  keep(frame, "quest_giver_dialogue_1280x720");
  GameObject* accept = UiDriver::findActive("Accept_WolfHunt");
  ASSERT_NE(accept, nullptr);
  const Rect button = RectTransform::of(*accept).screenRect();
  EXPECT_GE(button.height, 64.0f) << "96 reference pixels: a touch target";
  const Color face =
      pixel(frame, static_cast<int>(button.x + 8.0f), frame.height - 1 - static_cast<int>(button.center().y));
  EXPECT_LT(colorDistance(face, quest_ui::kPrimary), 0.05f);
}

}  // namespace
}  // namespace dogsim::test
