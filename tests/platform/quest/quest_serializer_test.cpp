/*
 * Checks that a quest's progress survives a trip through bytes and that unfit bytes change
 * nothing. Only progress is stored: the reader fills a quest that already exists and compares the
 * stored ids and counts with that quest's definition. Refusals return false, give a reason and
 * leave the progress as it was. Restoring goes through the quest itself, which announces a changed
 * state but does not test its conditions by itself.
 */
#include "platform/quest/quest_serializer.h"

#include <gtest/gtest.h>

#include "platform/engine/base64.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest_fixture.h"

namespace dogsim::test {
namespace {

class QuestSerializerTest : public QuestFixture {
 protected:
  /// The wolf hunt accepted and three wolves down.
  Quest& HuntWithThreeWolves() {
    // Returns the journal's copy, since that is the one that counts. Three of five wolves keep it
    // active, so it can still be found among the active quests.
    Accept(Offer(WolfHunt()));
    KillWolves(3);
    return *journal->findActiveQuest("WolfHunt");
  }
};

TEST_F(QuestSerializerTest, AQuestSavedMidwayComesBackInAFreshEngineWithItsCounters) {
  const std::string saved = Base64::encode(QuestSerializer::serialize(HuntWithThreeWolves()));
  const QuestProgress before = journal->findActiveQuest("WolfHunt")->progress();

  // From here on, objects are created in this second engine and the current message system belongs
  // to it. The saved text and the progress taken above are plain values and carry over.
  TestEngine next;
  QuestGiver& giver2 = *GameObject::create("Farmer")->addComponent<QuestGiver>();
  QuestJournal& journal2 = *GameObject::create("Dog")->addComponent<QuestJournal>();
  auto offered = std::make_shared<Quest>(WolfHunt());
  giver2.addQuest(offered);
  // The quest must be accepted before it is restored, because the bytes hold no definition to
  // build one from.
  ASSERT_TRUE(journal2.acceptQuest(giver2, *offered));
  Quest& restored = *journal2.findActiveQuest("WolfHunt");
  const std::optional<std::vector<std::uint8_t>> bytes = Base64::decode(saved);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_TRUE(QuestSerializer::deserialize(*bytes, restored));
  EXPECT_EQ(restored.progress(), before);
  EXPECT_EQ(restored.findCounter("wolves")->currentValue(), 3);

  // Two more wolves make 3 + 2 = 5, so the goal is met only if the restored value is really in
  // use.
  MessageSystem::current()->send("Killed", "Wolf");
  MessageSystem::current()->send("Killed", "Wolf");
  EXPECT_EQ(restored.state(), QuestState::Successful) << "the restored quest goes on counting";
}

TEST_F(QuestSerializerTest, RestoredCountersThatMeetTheGoalPassOnceCheckingStartsAgain) {
  Quest& donor = HuntWithThreeWolves();
  KillWolves(1);
  QuestProgress progress = donor.progress();
  // Writes the goal value straight into the progress, so no message arrives that could trigger a
  // check.
  progress.counterValues[0] = 5;
  ASSERT_TRUE(donor.restoreProgress(progress));
  EXPECT_EQ(donor.state(), QuestState::Active) << "restoring checks nothing yet";
  QuestNode& hunt = *donor.findNode("hunt");
  EXPECT_TRUE(hunt.conditionCheckingEnabled());
  // Checking is already on, so it is stopped first; starting it again tests the conditions at once
  // and finds 5 of 5.
  hunt.stopConditionChecking();
  hunt.startConditionChecking();
  EXPECT_EQ(donor.state(), QuestState::Successful);
}

TEST_F(QuestSerializerTest, EveryTruncationOfAValidByteStringIsRefusedCleanly) {
  Quest& quest = HuntWithThreeWolves();
  const std::vector<std::uint8_t> bytes = QuestSerializer::serialize(quest);
  const QuestProgress before = quest.progress();
  ASSERT_GT(bytes.size(), 20u);
  // Goes from no bytes at all to one short of the full length, so the cut falls inside each field
  // in turn.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    std::string error;
    // Cleared every round, so the refusal found below must come from this length.
    env.log().clear();
    EXPECT_FALSE(QuestSerializer::deserialize(std::span(bytes).first(length), quest, &error)) << length;
    EXPECT_FALSE(error.empty()) << length;
    EXPECT_TRUE(env.log().containsFragment("QuestSerializer: refused " + std::to_string(length) + " bytes"))
        << length;
    // Fields read before the cut must not have been applied, so a failed read cannot leave a
    // half-restored quest.
    EXPECT_EQ(quest.progress(), before) << length;
  }
  EXPECT_TRUE(QuestSerializer::deserialize(bytes, quest));
}

// One byte to overwrite in a valid save, with a part of the reason the refusal must give.
struct Corruption {
  const char* name;
  std::size_t at;
  std::uint8_t value;
  const char* reason;
};

TEST_F(QuestSerializerTest, BytesThatDoNotFitTheQuestAreRefusedAndLeaveItAsItWas) {
  Quest& quest = HuntWithThreeWolves();
  const std::vector<std::uint8_t> valid = QuestSerializer::serialize(quest);
  const QuestProgress before = quest.progress();
  // 1 version, 1 state, 2 + 8 "WolfHunt", 2 node count, then "start" at 14.
  const std::size_t counterValue = valid.size() - 4;
  // The node id "start" has its length at 14, its letters at 16 to 20 and its state at 21. The
  // counter value 3 ends the save, low byte first, as 03 00 00 00: 100 in its first byte makes
  // 100, and 0x80 in its last sets the sign.
  const Corruption cases[] = {
      {"unknown version", 0, 2, "version 2 is unknown"},
      {"unknown quest state", 1, 6, "no valid quest state"},
      {"another quest", 4, 'X', "another quest"},
      {"more nodes", 12, 4, "node count does not match"},
      {"another node", 16, 'X', "node start is missing"},
      {"unknown node state", 21, 3, "node start has no valid state"},
      {"a counter value out of range", counterValue, 100, "out of its range"},
      {"a negative counter value", valid.size() - 1, 0x80, "out of its range"},
  };
  for (const Corruption& corruption : cases) {
    std::vector<std::uint8_t> bytes = valid;
    bytes[corruption.at] = corruption.value;
    std::string error;
    EXPECT_FALSE(QuestSerializer::deserialize(bytes, quest, &error)) << corruption.name;
    EXPECT_NE(error.find(corruption.reason), std::string::npos) << corruption.name << ": " << error;
    EXPECT_EQ(quest.progress(), before) << corruption.name;
  }
  // A complete save with something after it is refused too, so the reader must use up its input
  // exactly.
  std::vector<std::uint8_t> longer = valid;
  longer.push_back(0);
  std::string error;
  EXPECT_FALSE(QuestSerializer::deserialize(longer, quest, &error));
  EXPECT_EQ(error, "1 bytes are left over");
}

TEST_F(QuestSerializerTest, BytesOfAnotherVersionOfTheQuestAreRefused) {
  const std::vector<std::uint8_t> bytes = QuestSerializer::serialize(HuntWithThreeWolves());
  QuestDefinition changed = WolfHunt();
  // Id and nodes still match, so the reader gets as far as the counters before it finds a
  // difference.
  changed.counters.push_back({.name = "sheep", .goal = 2});
  Quest other(changed);
  std::string error;
  EXPECT_FALSE(QuestSerializer::deserialize(bytes, other, &error));
  EXPECT_EQ(error, "the counter count does not match the quest");
}

TEST_F(QuestSerializerTest, RestoringAnotherStateAnnouncesIt) {
  Quest& quest = HuntWithThreeWolves();
  QuestProgress progress = quest.progress();
  progress.state = QuestState::Successful;
  // Drops the announcement made on acceptance, leaving only what the restore sends.
  stateChanges.changes.clear();
  ASSERT_TRUE(quest.restoreProgress(progress));
  EXPECT_EQ(stateChanges.changes, (std::vector<StateChange>{{"WolfHunt", "Dog", 2}}));
  // These two would reach the goal of five if the counter were still listening.
  KillWolves(2);
  EXPECT_EQ(quest.findCounter("wolves")->currentValue(), 3) << "a quest restored as over counts no more";
}

}  // namespace
}  // namespace dogsim::test
