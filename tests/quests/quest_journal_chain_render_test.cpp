/*
 * Brings a quest chain to its middle, opens the journal window and checks the drawn picture as
 * well as the text. Messages move the chain on: reaching the square finishes the first quest,
 * which opens the second, and two collected bones leave that one unfinished. The counter is then
 * looked up by its object name, and its pixels are searched for bright text. Drawing needs a
 * display, so the test is skipped without one.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/quests/quest_chains.h"
#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"
#include "platform/render/render_fixture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

/// The town's chain half way: its first quest done, the bone hunt at two
/// of three, the journal open over the sky at 1280 x 720.
class TownJournalRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    // Skipping here returns from SetUp and also keeps the test body from running, so the null
    // pointers below are never used.
    if (!available()) GTEST_SKIP() << "no display";
    window().resize(1280, 720);
    GameObject* camera = GameObject::create("Main Camera");
    camera->setTag(Camera::kMainCameraTag);
    camera->addComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    camera->getComponent<Camera>()->backgroundColor = Color::hex(0x8EC9F0);
    const QuestChain chain = townQuestChain();
    giver = GameObject::create("QuestGiver")->addComponent<QuestGiver>();
    giver->displayName = chain.giverName;
    for (const QuestDefinition& definition : chain.quests) {
      // The list shares ownership with the giver and keeps the order of the chain, so the test can
      // address quests by their position.
      quests.push_back(std::make_shared<Quest>(definition));
      giver->addQuest(quests.back());
    }
    journal = GameObject::create("Dog")->addComponent<QuestJournal>();
  }

  QuestGiver* giver = nullptr;
  QuestJournal* journal = nullptr;
  std::vector<std::shared_ptr<Quest>> quests;
};

TEST_F(TownJournalRenderTest, TheJournalShowsTheRunningQuestWithItsCounterAndRewards) {
  ASSERT_TRUE(journal->acceptQuest(*giver, *quests[0]));
  MessageSystem::current()->send("Reach", "TownSquare");
  ASSERT_EQ(journal->findQuest("Town_Walk")->state(), QuestState::Successful);
  ASSERT_TRUE(journal->acceptQuest(*giver, *quests[1])) << "the chain's second quest follows the first";
  EXPECT_FALSE(giver->canOfferQuest(*quests[2])) << "the third waits for the second";
  for (int bone = 0; bone < 2; ++bone) MessageSystem::current()->send("Collect", "Bone");
  journal->showJournalWindow();
  // The window has just been shown, so one frame is drawn and dropped first; the picture that is
  // checked is the second.
  drawFrame();
  const Texture2D frame = drawFrame();
  keep(frame, "quest_journal_town_mid_chain_1280x720");
  GameObject* progress = UiDriver::findActive("Progress_bones");
  ASSERT_NE(progress, nullptr);
  EXPECT_NE(progress->getComponent<Text>()->text().find("2/3"), std::string::npos)
      << progress->getComponent<Text>()->text();
  // The search is limited to the counter's own rectangle, so bright pixels elsewhere in the window
  // do not count.
  const Rect text = RectTransform::of(*progress).screenRect();
  int bright = 0;
  for (int y = static_cast<int>(text.y); y < static_cast<int>(text.yMax()); ++y) {
    for (int x = static_cast<int>(text.x); x < static_cast<int>(text.xMax()); ++x) {
      // The rectangle and the picture count rows from opposite edges, hence the flip: at a height
      // of 720, screen row 0 is picture row 719.
      if (luminance(pixel(frame, x, frame.height - 1 - y)) > 0.8f) ++bright;
    }
  }
  EXPECT_GT(bright, 40) << "the counter reads in white";
}

}  // namespace
}  // namespace dogsim::test
