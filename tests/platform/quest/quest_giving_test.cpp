/*
 * Follows a quest from offer to end: a giver offers it, a journal accepts it by making its own
 * running copy, messages raise the copy's counters, and the copy's nodes turn met goals into
 * success or failure. The giver's original keeps the acceptance count while progress lives in the
 * copy, so the tests check the two separately. Refusals are read as a reason text or from the log.
 * Later tests cover look-ups by quest id across givers and journals, and definitions with faults
 * in them.
 */
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/quest/message_sender.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest_fixture.h"
#include "platform/quest/quest_giver_dialogue.h"
#include "platform/quest/quest_system.h"

namespace dogsim::test {
namespace {

/// Coins and experience read from a quest's offer the way the reward popup
/// reads them: icon items whose caption names the reward.
std::pair<int, int> RewardsOf(const Quest& quest) {
  // A reward missing from the offer stays 0. Two icons with the same word in their captions are
  // not summed; the later count wins.
  int coins = 0;
  int exp = 0;
  for (const QuestContent& item : quest.offerContent()) {
    if (item.kind != QuestContent::Kind::Icon) continue;
    if (item.caption.find("Coins") != std::string::npos) coins = item.count;
    if (item.caption.find("XP") != std::string::npos) exp = item.count;
  }
  return {coins, exp};
}

// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class QuestGivingTest : public QuestFixture {};

TEST_F(QuestGivingTest, AKillFiveQuestIsOfferedAcceptedCountedByMessagesAndSucceeds) {
  Quest& offered = Offer(WolfHunt());
  EXPECT_TRUE(giver->canOfferQuest(offered));
  ASSERT_TRUE(Accept(offered));
  Quest* running = journal->findActiveQuest("WolfHunt");
  ASSERT_NE(running, nullptr);
  EXPECT_NE(running, &offered) << "the journal runs a copy";
  EXPECT_EQ(running->questerId(), "Dog");
  EXPECT_EQ(offered.timesAccepted(), 1);
  // Accepting leaves the original waiting to start, which is what lets the same quest be offered
  // again later.
  EXPECT_EQ(offered.state(), QuestState::WaitingToStart);
  EXPECT_EQ(running->findNode("hunt")->state(), QuestNodeState::Active);

  KillWolves(4);
  // Uses the same message name with another parameter, so only the parameter can keep the bear out
  // of the count.
  GameObject::create("Bear")->addComponent<MessageSender>()->messagesToSend = {{"Killed", "Bear", {}}};
  GameObject::find("Bear")->getComponent<MessageSender>()->sendMessage(0);
  EXPECT_EQ(running->findCounter("wolves")->currentValue(), 4) << "a bear is not a wolf";
  EXPECT_EQ(running->state(), QuestState::Active);

  KillWolves(1);
  EXPECT_EQ(running->state(), QuestState::Successful);
  EXPECT_EQ(running->findNode("done")->state(), QuestNodeState::True);
  // The last field is the number of the new state: 1 for active, 2 for successful. The original's
  // state never changes here, so it adds no entries.
  EXPECT_EQ(stateChanges.changes, (std::vector<StateChange>{{"WolfHunt", "Dog", 1}, {"WolfHunt", "Dog", 2}}));
  EXPECT_EQ(RewardsOf(*running), std::make_pair(50, 20));

  KillWolves(3);
  EXPECT_EQ(running->findCounter("wolves")->currentValue(), 5) << "a finished quest counts no more";
}

TEST_F(QuestGivingTest, CountersAddTheValueAMessageCarriesOrSetIt) {
  QuestDefinition definition = WolfHunt();
  // This test gives no node a condition on bones, so its value can move freely without ending the
  // quest.
  definition.counters.push_back(
      {.name = "bones",
       .maxValue = 10,
       .messages = {{.message = "Bones"}, {.message = "BonesTotal", .operation = CounterOperation::Set}}});
  ASSERT_TRUE(Accept(Offer(definition)));
  QuestCounter& bones = *journal->findActiveQuest("WolfHunt")->findCounter("bones");
  MessageSystem& messages = *MessageSystem::current();
  // The subscription names no parameter, so it hears the message whether the parameter is "any" or
  // empty.
  messages.send("Bones", "any", {3});
  EXPECT_EQ(bones.currentValue(), 3);
  messages.send("Bones", "", {});
  EXPECT_EQ(bones.currentValue(), 4) << "no value adds one";
  messages.send("Bones", "", {std::string("three")});
  EXPECT_EQ(bones.currentValue(), 5) << "a text is no number: it adds one";
  // 5 + 40 would be 45, which is cut to the maximum of 10.
  messages.send("Bones", "", {40});
  EXPECT_EQ(bones.currentValue(), 10) << "kept inside the range";
  messages.send("BonesTotal", "", {2});
  EXPECT_EQ(bones.currentValue(), 2);
  // Set has no fallback, unlike adding, where a missing value counts as one.
  messages.send("BonesTotal", "", {});
  EXPECT_EQ(bones.currentValue(), 2) << "nothing to set it to";
}

TEST_F(QuestGivingTest, AnAcceptLimitOfOneRefusesTheSecondAcceptance) {
  QuestDefinition definition = WolfHunt();
  definition.maxTimes = 1;
  Quest& offered = Offer(definition);
  ASSERT_TRUE(Accept(offered));
  // Finishing the copy first leaves the limit as the only ground for refusal; a copy still running
  // would block the offer by itself.
  KillWolves(5);
  ASSERT_EQ(journal->finishedQuests().size(), 1u);

  EXPECT_FALSE(giver->canOfferQuest(offered));
  EXPECT_FALSE(Accept(offered));
  EXPECT_TRUE(env.log().containsFragment("cannot give quest WolfHunt: it was accepted 1 of 1 times"));
  EXPECT_EQ(offered.timesAccepted(), 1);
  EXPECT_EQ(journal->finishedQuests().size(), 1u) << "the finished copy stays";

  // The count of 1 is kept and merely compared with the new limit, so the original needs no reset.
  offered.setMaxTimes(10000);
  EXPECT_TRUE(Accept(offered)) << "a lifted limit offers it again";
  EXPECT_EQ(journal->questList().size(), 1u) << "the new copy takes the finished one's place";
}

TEST_F(QuestGivingTest, ACoolDownHoldsTheOfferBackUntilItHasPassed) {
  QuestDefinition definition = WolfHunt();
  definition.cooldownSeconds = 30.0f;
  Quest& offered = Offer(definition);
  env.frames(1);
  ASSERT_TRUE(Accept(offered));
  // Abandoning removes the active copy from play, so only the cool-down can hold the offer back
  // below.
  ASSERT_TRUE(journal->abandonQuest("WolfHunt"));
  EXPECT_EQ(journal->finishedQuests().front()->state(), QuestState::Abandoned);

  // Half a second of the 30 is left, and the refusal text rounds it up to 1.
  env.seconds(29.5f);
  EXPECT_FALSE(giver->canOfferQuest(offered));
  EXPECT_NE(giver->offerRefusal(offered).find("cools down for 1 more seconds"), std::string::npos)
      << giver->offerRefusal(offered);
  EXPECT_TRUE(giver->offerableQuestsFor(*journal).empty());
  // 29.5 + 0.6 is 30.1 seconds, just past the cool-down.
  env.seconds(0.6f);
  EXPECT_TRUE(giver->canOfferQuest(offered));
  EXPECT_TRUE(Accept(offered));
}

TEST_F(QuestGivingTest, AnActiveCopyInTheJournalBlocksASecondOne) {
  Quest& offered = Offer(WolfHunt());
  ASSERT_TRUE(Accept(offered));
  // The list is made for one particular journal, so a quest that journal already runs drops out
  // even though the quest has no limit or cool-down here.
  EXPECT_TRUE(giver->offerableQuestsFor(*journal).empty());
  EXPECT_FALSE(Accept(offered));
  EXPECT_TRUE(env.log().containsFragment("Dog already runs it"));
  EXPECT_EQ(journal->questList().size(), 1u);
}

TEST_F(QuestGivingTest, OfferConditionsWaitForTheQuestBeforeToBeOver) {
  Quest& first = Offer(WolfHunt("First"));
  QuestDefinition second = WolfHunt("Second");
  // Either listed state opens the offer; a state not in the list, such as Active, keeps it shut.
  second.offerConditions = {{"First", {QuestState::Successful, QuestState::Abandoned}}};
  Quest& next = Offer(second);
  EXPECT_EQ(giver->offerRefusal(next), "it waits for quest First");
  ASSERT_TRUE(Accept(first));
  EXPECT_FALSE(giver->canOfferQuest(next)) << "First is only active";
  KillWolves(5);
  // The giver's own First is still waiting to start here, so the condition has to be judged by the
  // journal's copy, which has just succeeded.
  EXPECT_TRUE(giver->canOfferQuest(next));
  // The 2 counts the quests changed: the giver's original and the journal's copy.
  EXPECT_TRUE(QuestSystem::current()->setQuestState("First", QuestState::Abandoned) == 2);
  EXPECT_TRUE(giver->canOfferQuest(next)) << "abandoned counts as over too";
}

TEST_F(QuestGivingTest, AFailureNodeEndsTheQuestAsFailed) {
  QuestDefinition definition = WolfHunt();
  definition.counters.push_back({.name = "bites", .goal = 3, .messages = {{.message = "Bitten"}}});
  // Hanging "caught" beside "hunt" under the first node makes both wait at once, so whichever has
  // its conditions met first decides the ending.
  definition.nodes[0].children.push_back("caught");
  definition.nodes.push_back(
      {.id = "caught", .kind = QuestNodeKind::Failure, .conditions = {{.counter = "bites"}}});
  ASSERT_TRUE(Accept(Offer(definition)));
  Quest& running = *journal->findActiveQuest("WolfHunt");
  KillWolves(2);
  for (int i = 0; i < 3; ++i) MessageSystem::current()->send("Bitten", "");
  EXPECT_EQ(running.state(), QuestState::Failed);
  // These kills would bring the wolves to 2 + 3 = 5, the goal, if the failed quest were still
  // counting.
  KillWolves(3);
  EXPECT_EQ(running.state(), QuestState::Failed) << "a failed quest stays failed";
  EXPECT_EQ(stateChanges.changes.back(), (StateChange{"WolfHunt", "Dog", 3}));
}

TEST_F(QuestGivingTest, AQuestThatEndsAsItStartsAnnouncesActiveBeforeSuccess) {
  QuestDefinition definition = WolfHunt();
  // Without conditions the hunt node passes as soon as it is reached, so the quest runs through to
  // success within the acceptance itself.
  definition.nodes[1].conditions.clear();
  ASSERT_TRUE(Accept(Offer(definition)));
  EXPECT_EQ(stateChanges.changes, (std::vector<StateChange>{{"WolfHunt", "Dog", 1}, {"WolfHunt", "Dog", 2}}));
  EXPECT_EQ(journal->finishedQuests().size(), 1u);
}

TEST_F(QuestGivingTest, StatesAreFoundAndSetByQuestId) {
  QuestSystem& quests = *QuestSystem::current();
  Quest& offered = Offer(WolfHunt());
  EXPECT_EQ(quests.questState("WolfHunt"), QuestState::WaitingToStart) << "the giver's quest";
  EXPECT_EQ(quests.findRunningQuest("WolfHunt"), nullptr);
  EXPECT_EQ(quests.questState("Nobody"), std::nullopt);
  ASSERT_TRUE(Accept(offered));
  EXPECT_EQ(quests.findRunningQuest("WolfHunt"), journal->findActiveQuest("WolfHunt"));
  EXPECT_EQ(quests.questState("WolfHunt"), QuestState::Active);

  // The third argument narrows the change to one quester. Cat has no such quest, so nothing
  // changes and 0 comes back.
  EXPECT_EQ(quests.setQuestState("WolfHunt", QuestState::Abandoned, "Cat"), 0);
  EXPECT_TRUE(env.log().containsFragment("no quest WolfHunt to set"));
  // With no quester named, both the original and the copy are set. That also closes the offer,
  // since a giver only offers a quest that is waiting to start.
  EXPECT_EQ(quests.setQuestState("WolfHunt", QuestState::Abandoned), 2);
  EXPECT_EQ(offered.state(), QuestState::Abandoned);
  EXPECT_EQ(quests.questState("WolfHunt"), QuestState::Abandoned);
  EXPECT_EQ(giver->offerRefusal(offered), "it is Abandoned, not waiting to start");
}

TEST_F(QuestGivingTest, TheDialogueWithThePlayerFindsTheJournalOfThePlayerObject) {
  // A second journal on another object makes sure the dialogue picks the player's journal and not
  // just one that exists.
  GameObject::create("Other")->addComponent<QuestJournal>();
  Offer(WolfHunt());
  giver->startDialogueWithPlayer();
  ASSERT_NE(giver->dialogue(), nullptr);
  EXPECT_TRUE(giver->dialogue()->isOpen());
  EXPECT_EQ(giver->dialogue()->journal(), journal);
}

TEST_F(QuestGivingTest, DestroyedGiversAndJournalsLeaveTheLookUps) {
  Offer(WolfHunt());
  Object::Destroy(&giver->gameObject());
  env.frames(1);
  // Nobody accepted the quest, so the giver held its only instance and no state can be found once
  // the giver is gone.
  EXPECT_EQ(QuestSystem::current()->questState("WolfHunt"), std::nullopt);
  EXPECT_TRUE(QuestSystem::current()->containers(QuestListContainer::Role::Giver).empty());
  EXPECT_EQ(QuestSystem::current()->containers(QuestListContainer::Role::Quester).size(), 1u);
}

TEST_F(QuestGivingTest, FaultsInADefinitionAreLoggedAndPassedOver) {
  QuestDefinition definition = WolfHunt();
  // The start value 7 lies above both bounds, so it is brought down to 5, the larger of the two.
  definition.counters.push_back({.name = "backwards", .initialValue = 7, .minValue = 5, .maxValue = 2});
  definition.nodes[1].children.push_back("nowhere");
  definition.nodes[1].conditions.push_back({.counter = "ghosts"});
  // A condition on an unknown counter never holds. If all conditions were required, it would keep
  // the hunt node from ever passing.
  definition.nodes[1].conditionMode = ConditionMode::Any;
  definition.cooldownSeconds = -3.0f;
  Quest& offered = Offer(definition);
  EXPECT_TRUE(env.log().containsFragment("counter backwards has its range the wrong way round"));
  EXPECT_TRUE(env.log().containsFragment("counter backwards starts outside its range; it starts at 5"));
  EXPECT_TRUE(env.log().containsFragment("node hunt leads to node nowhere, which it lacks"));
  EXPECT_TRUE(env.log().containsFragment("node hunt tests counter ghosts, which it lacks"));
  EXPECT_TRUE(env.log().containsFragment("is not a length of time"));
  EXPECT_EQ(offered.definition().cooldownSeconds, 0.0f);
  // Empties the log so the next check sees only what the acceptance writes.
  env.log().clear();
  ASSERT_TRUE(Accept(offered));
  EXPECT_FALSE(env.log().containsFragment("which it lacks")) << "the copy does not log them again";
  KillWolves(5);
  EXPECT_EQ(journal->finishedQuests().size(), 1u)
      << "any one condition is enough; the unknown counter never holds";
}

}  // namespace
}  // namespace dogsim::test
