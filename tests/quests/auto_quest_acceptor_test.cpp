/*
 * Checks a component that takes quests from a giver and puts them into the journal without the
 * player's help. A scan runs half a second after start, three seconds after a quest succeeds or
 * fails, or at once through TriggerAutoAccept. The tests offer quests, let simulated time pass or
 * send state messages, and then read the journal and the log. Scans leave no trace but their log
 * lines when nothing is accepted, so several tests count those lines, and they let the start scan
 * pass first to keep it out of the count.
 */
#include "quests/auto_quest_acceptor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest_fixture.h"

namespace dogsim::test {
namespace {

// The whole line a scan logs when it accepted nothing; Scans() and the test with two results
// compare it word for word.
constexpr const char* kScanFoundNothing = "[AutoQuestAcceptor] 没有可接受的任务";

class AutoQuestAcceptorTest : public QuestFixture {
 protected:
  // Debug mode is on by default because many checks read log lines that are written only in that
  // mode. The flag is set before a frame runs, so it already holds for the start scan.
  AutoQuestAcceptor& MakeAcceptor(bool debugMode = true) {
    auto* made = GameObject::create("AutoQuestAcceptor")->addComponent<AutoQuestAcceptor>();
    made->debugMode = debugMode;
    return *made;
  }
  // Finished copies stay in the journal's list, so its size does not tell how many are running;
  // the state has to be compared as well.
  int ActiveCopiesOf(std::string_view id) const {
    int count = 0;
    for (const auto& quest : journal->questList()) {
      count += quest->id() == id && quest->state() == QuestState::Active ? 1 : 0;
    }
    return count;
  }
  // Sends a state change by hand, so a test can choose states and value lists freely. The acceptor
  // looks for the new state in the second value.
  void SendStateChange(std::string questId, std::vector<MessageValue> values) {
    MessageSystem::current()->send(std::string(Quest::kStateChangedMessage), std::move(questId),
                                   std::move(values));
  }
  // Counts scans by their result line, which is either the fixed text for nothing or a text that
  // starts with the number accepted. The log keeps growing, so tests compare the count before and
  // after.
  std::size_t Scans() {
    std::size_t scans = 0;
    for (const LogLine& line : env.log().lines()) {
      const bool result =
          line.text == kScanFoundNothing || line.text.starts_with("[AutoQuestAcceptor] 自动接受了 ");
      scans += result ? 1 : 0;
    }
    return scans;
  }
};

TEST_F(AutoQuestAcceptorTest, TheFirstScanRunsHalfASecondAfterStartAndGivesEveryOfferToTheJournal) {
  Offer(WolfHunt("A"));
  Offer(WolfHunt("B"));
  AutoQuestAcceptor& acceptor = MakeAcceptor();
  // 0.4 seconds falls just short of the half second and 0.6 in total just past it, which pins the
  // delay from both sides.
  env.seconds(0.4f);
  EXPECT_TRUE(journal->questList().empty());
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] 等待 0.5 秒后自动接受任务..."));
  env.seconds(0.2f);
  EXPECT_EQ(ActiveCopiesOf("A"), 1);
  EXPECT_EQ(ActiveCopiesOf("B"), 1);
  EXPECT_TRUE(acceptor.hasAutoAcceptedOnStart);
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] 成功接受任务: 'Wolf Trouble'"));
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] 自动接受了 2 个任务"));
}

TEST_F(AutoQuestAcceptorTest, TheAcceptanceLimitSkipsAQuestOnlyWhenAPositiveLimitIsReached) {
  struct Row {
    int maxTimes;
    int acceptedBefore;
    bool accepted;
  };
  // A limit of 0 or below means no limit, so three earlier acceptances do not matter there.
  // Otherwise the earlier acceptances must be fewer than the limit: with 2, one earlier still
  // passes and two do not.
  const Row rows[] = {{0, 3, true}, {-1, 2, true}, {1, 0, true}, {1, 1, false}, {2, 1, true}, {2, 2, false}};
  int row = 0;
  for (const Row& r : rows) {
    const std::string id = "Limited" + std::to_string(row++);
    QuestDefinition definition = WolfHunt(id);
    definition.maxTimes = r.maxTimes;
    Quest& offered = Offer(definition);
    // Accepting and then abandoning raises the number of acceptances but leaves no active copy,
    // which would block the quest for another reason.
    for (int i = 0; i < r.acceptedBefore; ++i) {
      ASSERT_TRUE(Accept(offered));
      ASSERT_TRUE(journal->abandonQuest(id));
    }
  }
  MakeAcceptor().TriggerAutoAccept();
  // The numbering starts again at 0 so that the ids match the ones made in the first loop.
  row = 0;
  for (const Row& r : rows) {
    EXPECT_EQ(ActiveCopiesOf("Limited" + std::to_string(row)), r.accepted ? 1 : 0)
        << "max " << r.maxTimes << ", accepted " << r.acceptedBefore;
    ++row;
  }
}

TEST_F(AutoQuestAcceptorTest, OnlyAnActiveCopyInTheJournalBlocksAQuest) {
  Quest& hunt = Offer(WolfHunt());
  AutoQuestAcceptor& acceptor = MakeAcceptor();
  acceptor.TriggerAutoAccept();
  ASSERT_EQ(ActiveCopiesOf("WolfHunt"), 1);
  EXPECT_TRUE(acceptor.IsQuestInJournal(&hunt));
  acceptor.TriggerAutoAccept();
  EXPECT_EQ(journal->questList().size(), 1u) << "an active copy is not given again";

  // Five kills complete the hunt. The successful copy stays at the front of the list, and the next
  // scan adds a second, active one beside it.
  KillWolves(5);
  ASSERT_EQ(journal->questList().front()->state(), QuestState::Successful);
  EXPECT_FALSE(acceptor.IsQuestInJournal(&hunt));
  acceptor.TriggerAutoAccept();
  EXPECT_EQ(ActiveCopiesOf("WolfHunt"), 1) << "a finished copy does not block the next";
}

TEST_F(AutoQuestAcceptorTest, AQuestThatCannotBeOfferedNowIsSkippedWithItsReason) {
  QuestDefinition later = WolfHunt("Later");
  // The condition asks for a successful hunt, but the scan only makes the hunt active, so this
  // quest cannot follow within the same scan.
  later.offerConditions = {{.questId = "WolfHunt", .states = {QuestState::Successful}}};
  Offer(WolfHunt());
  Offer(later);
  MakeAcceptor().TriggerAutoAccept();
  EXPECT_EQ(ActiveCopiesOf("WolfHunt"), 1);
  EXPECT_EQ(ActiveCopiesOf("Later"), 0);
  EXPECT_TRUE(env.log().contains(
      "[AutoQuestAcceptor] 任务 'Wolf Trouble' 暂时不可接受（条件不满足/次数已达上限/冷却中），跳过"));
}

TEST_F(AutoQuestAcceptorTest, MissingGiverOrJournalIsReportedOnlyInDebugMode) {
  Object::Destroy(GameObject::find("Farmer"));
  // Destruction takes effect with the frame, so one has to pass before the giver can no longer be
  // found.
  env.frames(1);
  AutoQuestAcceptor& quiet = MakeAcceptor(false);
  // The quiet acceptor goes first: the log is not cleared in between, and lines from the loud one
  // would spoil the check for absence.
  quiet.TriggerAutoAccept();
  EXPECT_FALSE(env.log().containsFragment("无法找到 QuestGiver"));
  AutoQuestAcceptor& loud = MakeAcceptor(true);
  loud.TriggerAutoAccept();
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] 无法找到 QuestGiver！"));
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] QuestGiver 或 QuestJournal 为空，无法自动接受任务"));
}

TEST_F(AutoQuestAcceptorTest, OnlySuccessAndFailureStartTheDelayedScan) {
  struct Row {
    int state;
    bool scans;
  };
  // States are sent as plain numbers. Only 2, success, and 3, failure, may lead to a scan.
  const Row rows[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {5, false}};
  MakeAcceptor();
  env.seconds(1.0f);
  for (const Row& r : rows) {
    const std::size_t before = Scans();
    SendStateChange("WolfHunt", {std::string("Dog"), r.state});
    // 2.9 and then 0.2 seconds put the two checks on either side of the three-second delay.
    env.seconds(2.9f);
    EXPECT_EQ(Scans(), before) << "no scan before three seconds, state " << r.state;
    env.seconds(0.2f);
    EXPECT_EQ(Scans(), before + (r.scans ? 1 : 0)) << "state " << r.state;
  }
}

TEST_F(AutoQuestAcceptorTest, MessagesWithoutASecondValueStartNoScan) {
  MakeAcceptor();
  env.seconds(1.0f);
  const std::size_t before = Scans();
  SendStateChange("WolfHunt", {std::string("Dog")});
  // Here the second value is present but empty, while the message before it has no second value at
  // all.
  SendStateChange("WolfHunt", {std::string("Dog"), std::monostate{}});
  env.seconds(3.5f);
  EXPECT_EQ(Scans(), before);
}

TEST_F(AutoQuestAcceptorTest, AnEmptyQuestIdStillScansWithoutTheResultLine) {
  MakeAcceptor();
  env.seconds(1.0f);
  // Without an id there is no quest to name, so the line with title and rewards is left out, but
  // the delayed scan is still started.
  SendStateChange("", {std::string("Dog"), 2});
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] 检测到任务完成，3秒后尝试自动接受下一个任务..."));
  EXPECT_FALSE(env.log().containsFragment("任务完成: "));
  const std::size_t before = Scans();
  env.seconds(3.1f);
  EXPECT_EQ(Scans(), before + 1);
}

TEST_F(AutoQuestAcceptorTest, TwoResultsWithinThreeSecondsStartTwoScansAndTheSecondFindsNothing) {
  QuestDefinition next = WolfHunt("Next");
  next.offerConditions = {{.questId = "A", .states = {QuestState::Successful}}};
  for (const char* id : {"A", "B"}) {
    QuestDefinition once = WolfHunt(id);
    // With a limit of one, the finished quests cannot be taken again; otherwise the later scans
    // would accept them too and the counts below would not hold.
    once.maxTimes = 1;
    Offer(once);
  }
  Offer(next);
  MakeAcceptor();
  env.seconds(1.0f);
  ASSERT_EQ(ActiveCopiesOf("A") + ActiveCopiesOf("B"), 2);
  env.log().clear();
  // Both hunts count the same wolves, so five kills finish the two together and each starts its
  // own delayed scan. The first scan accepts the waiting quest, and the second has nothing left.
  KillWolves(5);
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] 任务完成: Wolf Trouble, 奖励: 50金币 20经验"));
  env.seconds(3.1f);
  EXPECT_EQ(ActiveCopiesOf("Next"), 1);
  EXPECT_EQ(env.log().count("[AutoQuestAcceptor] 自动接受了 1 个任务"), 1u);
  EXPECT_EQ(env.log().count(kScanFoundNothing), 1u);
}

TEST_F(AutoQuestAcceptorTest, AFailureIsLoggedWithItsTitle) {
  Offer(WolfHunt());
  AutoQuestAcceptor& acceptor = MakeAcceptor();
  acceptor.TriggerAutoAccept();
  // The change is made on the journal's own copy and reported straight away, so the log can be
  // read without letting time pass.
  journal->questList().front()->setState(QuestState::Failed);
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] 任务失败: Wolf Trouble"));
  EXPECT_TRUE(env.log().contains("[AutoQuestAcceptor] 检测到任务失败，3秒后尝试自动接受下一个任务..."));
}

TEST_F(AutoQuestAcceptorTest, ADestroyedAcceptorScansNoMore) {
  Offer(WolfHunt());
  AutoQuestAcceptor& acceptor = MakeAcceptor();
  // The object goes before the half second is over; the full second that follows would have been
  // enough for the start scan.
  Object::Destroy(&acceptor.gameObject());
  env.seconds(1.0f);
  EXPECT_TRUE(journal->questList().empty());
}

TEST_F(AutoQuestAcceptorTest, RewardsAreReadFromTheOfferContentsIconItems) {
  struct Row {
    std::vector<QuestContent> content;
    int coins;
    int exp;
  };
  // Only icon items count, and their names are matched with regard to case. XP and Exp both mean
  // experience, a name with both words sets both amounts, and of two coin items the later wins: 10
  // and then 40 gives 40, not 50.
  const std::vector<Row> rows = {
      {{QuestContent::icon("Coins", 50), QuestContent::icon("XP", 20)}, 50, 20},
      {{QuestContent::icon("Exp", 30)}, 0, 30},
      {{QuestContent::text("Coins"), QuestContent::icon("coins", 9)}, 0, 0},
      {{QuestContent::icon("Coins", 10), QuestContent::icon("Coins", 40)}, 40, 0},
      {{QuestContent::icon("Coins and Exp", 15)}, 15, 15},
      {{QuestContent::icon("", 99)}, 0, 0},
  };
  AutoQuestAcceptor& acceptor = MakeAcceptor(false);
  int row = 0;
  for (const Row& r : rows) {
    QuestDefinition definition = WolfHunt("Reward" + std::to_string(row++));
    definition.offerContent = r.content;
    Quest quest(definition);
    const QuestRewards rewards = acceptor.ParseQuestRewards(&quest);
    EXPECT_EQ(rewards.coins, r.coins) << "row " << row;
    EXPECT_EQ(rewards.exp, r.exp) << "row " << row;
  }
  // A null quest is allowed and gives no coins.
  EXPECT_EQ(acceptor.ParseQuestRewards(nullptr).coins, 0);
}

}  // namespace
}  // namespace dogsim::test
