/*
 * Opens the journal window and the giver's dialogue and reads them back as a player would see
 * them, by walking their active objects for names and texts. Both show quest cards under headings,
 * and progress or a click on an accept button moves a card from one heading to another. While a
 * window is open, a frame is run after a change before the list is read again. The helpers below
 * turn a window into plain strings, so a test can compare whole lists at once.
 */
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest_fixture.h"
#include "platform/quest/quest_giver_dialogue.h"
#include "platform/quest/quest_journal_window.h"
#include "platform/ui/text.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

// Searches depth first and returns the first match; the root itself is not tested. An inactive
// object is skipped with everything under it, so hidden parts count as absent.
GameObject* Descendant(GameObject& root, std::string_view name) {
  Transform& parent = root.transform();
  for (int i = 0; i < parent.childCount(); ++i) {
    GameObject& child = parent.getChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    if (child.name() == name) return &child;
    if (GameObject* found = Descendant(child, name)) return found;
  }
  return nullptr;
}

/// The text of `label` on the card of `questId` in the window, or "(none)".
std::string CardText(Component& window, const std::string& questId, std::string_view label) {
  // Finds the card first and searches only inside it, because labels such as "Title" carry the
  // same name on every card.
  GameObject* card = Descendant(window.gameObject(), "Quest_" + questId);
  GameObject* text = card != nullptr ? Descendant(*card, label) : nullptr;
  return text != nullptr ? text->getComponent<Text>()->text() : "(none)";
}

/// The headings and notes of the window's list, top to bottom.
std::vector<std::string> ListLines(Component& window) {
  std::vector<std::string> lines;
  GameObject* content = Descendant(window.gameObject(), "Content");
  // A window without a list yields no lines, as the null check is part of the loop condition.
  for (int i = 0; content != nullptr && i < content->transform().childCount(); ++i) {
    GameObject& row = content->transform().getChild(i)->gameObject();
    if (!row.activeSelf()) continue;
    const Text* text = row.getComponent<Text>();
    // Headings and notes carry their text on the row itself, while a quest card has none there and
    // is listed by its name, such as "Quest_WolfHunt".
    lines.push_back(text != nullptr ? text->text() : row.name());
  }
  return lines;
}

// The start node itself waits for the bones, so two nodes are enough. No limit on acceptances is
// set, which a later test relies on.
QuestDefinition BoneHunt() {
  QuestDefinition quest;
  quest.id = "BoneHunt";
  quest.title = "Buried Treasure";
  quest.description = "Dig up three bones around the park.";
  quest.offerContent = {QuestContent::icon("Coins", 30)};
  quest.counters = {
      {.name = "bones", .displayName = "Bones found", .goal = 3, .messages = {{.message = "Bone"}}}};
  quest.nodes = {
      {.id = "dig", .kind = QuestNodeKind::Start, .conditions = {{.counter = "bones"}}, .children = {"done"}},
      {.id = "done", .kind = QuestNodeKind::Success}};
  return quest;
}

class QuestWindowsTest : public QuestFixture {
 protected:
  // The base fixture's members are built first, so the engine exists by the time the driver takes
  // it.
  UiDriver ui{env.engine()};
};

TEST_F(QuestWindowsTest, TheJournalListsQuestsInProgressThenFinishedOnesWithCountersAndRewards) {
  ASSERT_TRUE(Accept(Offer(WolfHunt())));
  ASSERT_TRUE(Accept(Offer(BoneHunt())));
  KillWolves(3);
  journal->showJournalWindow();
  QuestJournalWindow& window = *journal->journalWindow();
  env.frames(1);
  ASSERT_TRUE(window.isOpen());
  EXPECT_EQ(ListLines(window), (std::vector<std::string>{"In progress", "Quest_WolfHunt", "Quest_BoneHunt"}));
  EXPECT_EQ(CardText(window, "WolfHunt", "Title"), "Wolf Trouble");
  EXPECT_EQ(CardText(window, "WolfHunt", "State"), "In progress");
  EXPECT_EQ(CardText(window, "WolfHunt", "Counter_wolves"), "Wolves defeated");
  EXPECT_EQ(CardText(window, "WolfHunt", "Progress_wolves"), "3/5");
  EXPECT_EQ(CardText(window, "WolfHunt", "Rewards"), "Rewards: 50 Coins, 20 XP");
  EXPECT_EQ(CardText(window, "BoneHunt", "Progress_bones"), "0/3");

  // Brings the count to five, which moves the wolf card below the bone card and under a heading of
  // its own.
  KillWolves(2);
  env.frames(1);
  EXPECT_EQ(ListLines(window),
            (std::vector<std::string>{"In progress", "Quest_BoneHunt", "Finished", "Quest_WolfHunt"}));
  EXPECT_EQ(CardText(window, "WolfHunt", "State"), "Completed");
  EXPECT_EQ(CardText(window, "WolfHunt", "Progress_wolves"), "5/5");

  EXPECT_FALSE(Input::touchControlsShown()) << "put away while the window is open";
  EXPECT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(window.isOpen());
  EXPECT_TRUE(Input::touchControlsShown());
  // Opening hides the touch controls and closing puts back what was there before, so controls that
  // were already hidden must stay hidden.
  Input::setTouchControlsShown(false);
  journal->showJournalWindow();
  window.close();
  EXPECT_FALSE(Input::touchControlsShown()) << "hidden before, hidden after";
  journal->showJournalWindow();
  EXPECT_EQ(journal->journalWindow(), &window) << "the window is built once";
  EXPECT_TRUE(window.isOpen());
}

TEST_F(QuestWindowsTest, AnEmptyJournalAndAGiverWithNothingToOfferSaySo) {
  journal->showJournalWindow();
  // Read without running a frame: opening a window already fills its list.
  EXPECT_EQ(ListLines(*journal->journalWindow()),
            (std::vector<std::string>{"No quests yet. Quests you take on show up here."}));
  giver->startDialogue(*journal);
  EXPECT_EQ(ListLines(*giver->dialogue()),
            (std::vector<std::string>{"No quests right now. Come back later."}));
}

TEST_F(QuestWindowsTest, EscapeClosesAWindow) {
  auto& keys = env.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
  journal->showJournalWindow();
  env.frames(1);
  // The tap is scripted before the frame runs, since the window reacts to the key during that
  // frame.
  keys.tapKey(KeyCode::Escape);
  env.frames(1);
  EXPECT_FALSE(journal->journalWindow()->isOpen());
}

TEST_F(QuestWindowsTest, TheGiverDialogueOffersItsQuestsAndAcceptTakesThemOn) {
  QuestDefinition once = WolfHunt();
  // The limit separates the two quests later on: after it ends, this one must not come back on
  // offer.
  once.maxTimes = 1;
  Quest& wolves = Offer(once);
  Offer(BoneHunt());
  giver->displayName = "Farmer Joe";
  giver->startDialogueWithPlayer();
  QuestGiverDialogue& dialogue = *giver->dialogue();
  env.frames(1);
  EXPECT_EQ(ListLines(dialogue),
            (std::vector<std::string>{"Quests on offer", "Quest_WolfHunt", "Quest_BoneHunt"}));
  EXPECT_EQ(CardText(dialogue, "WolfHunt", "State"), "On offer");
  EXPECT_EQ(CardText(dialogue, "WolfHunt", "Offer"), "The farmer pays well.");

  // The click follows the same path as a direct acceptance: the giver's original counts it and the
  // journal gets a running copy.
  EXPECT_TRUE(ui.click("Accept_WolfHunt"));
  EXPECT_EQ(wolves.timesAccepted(), 1);
  ASSERT_NE(journal->findActiveQuest("WolfHunt"), nullptr);
  env.frames(1);
  EXPECT_EQ(ListLines(dialogue),
            (std::vector<std::string>{"Quests on offer", "Quest_BoneHunt", "In progress", "Quest_WolfHunt"}));
  EXPECT_EQ(UiDriver::findActive("Accept_WolfHunt"), nullptr);

  KillWolves(5);
  // The bone hunt is accepted as the wolf hunt ends, and one bone of three keeps it in progress
  // for the next check.
  EXPECT_TRUE(ui.click("Accept_BoneHunt"));
  MessageSystem::current()->send("Bone", "");
  env.frames(1);
  EXPECT_EQ(ListLines(dialogue), (std::vector<std::string>{"In progress", "Quest_BoneHunt"}))
      << "the wolf hunt is over and may not be taken again";
  MessageSystem::current()->send("Bone", "");
  MessageSystem::current()->send("Bone", "");
  env.frames(1);
  // Unlike the journal window, the dialogue has no section for finished quests; an ended quest
  // shows up only if it can be taken again.
  EXPECT_EQ(ListLines(dialogue), (std::vector<std::string>{"Quests on offer", "Quest_BoneHunt"}))
      << "the bone hunt has no limit and is offered again";
}

}  // namespace
}  // namespace dogsim::test
