/*
 * Decides whether a giver may hand out a quest and, if so, puts an active copy into the quester's
 * list. The checks run in a fixed order and the first one that fails returns its reason as text;
 * an empty text means the quest can be offered. Listing offers and giving a quest both rest on
 * that answer, so they follow the same rules. The acceptance count and the cool-down are read from
 * the giver's original, not from the copies.
 */
#include "platform/quest/quest_giver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_giver_dialogue.h"
#include "platform/quest/quest_journal.h"
#include "platform/quest/quest_system.h"

namespace dogsim {
namespace {

// Only an active quest counts, so a finished copy of the same id does not stop the quester from
// taking the quest again.
bool runsQuest(const QuestListContainer& list, std::string_view questId) {
  return std::any_of(list.questList().begin(), list.questList().end(), [&](const std::shared_ptr<Quest>& q) {
    return q->id() == questId && q->state() == QuestState::Active;
  });
}

QuestJournal* playerJournal() {
  for (GameObject* player : GameObject::findGameObjectsWithTag("Player")) {
    if (auto* journal = player->getComponentInChildren<QuestJournal>()) return journal;
  }
  return GameObject::findObjectOfType<QuestJournal>();
}

}  // namespace

// Compares addresses, not ids: a quester's copy carries the same id but is not the giver's quest.
bool QuestGiver::owns(const Quest& quest) const {
  return std::any_of(questList().begin(), questList().end(),
                     [&](const std::shared_ptr<Quest>& q) { return q.get() == &quest; });
}

std::string QuestGiver::offerRefusal(const Quest& quest) const {
  if (!owns(quest)) return "it is not one of this giver's quests";
  if (quest.state() != QuestState::WaitingToStart) {
    return "it is " + std::string(questStateName(quest.state())) + ", not waiting to start";
  }
  // A limit of zero or less means no limit. With a limit of 3, a quest accepted twice passes and
  // one accepted three times is refused.
  if (quest.maxTimes() > 0 && quest.timesAccepted() >= quest.maxTimes()) {
    return "it was accepted " + std::to_string(quest.timesAccepted()) + " of " +
           std::to_string(quest.maxTimes()) + " times";
  }
  const float cooldown = quest.definition().cooldownSeconds;
  // A quest that was never given away has no last time and skips the cool-down. Given at 100 with
  // a cool-down of 60, it has 29.5 seconds left at 130.5, which is reported as 30.
  if (quest.lastGivenTime() && Time::time() - *quest.lastGivenTime() < cooldown) {
    const double left = cooldown - (Time::time() - *quest.lastGivenTime());
    return "it cools down for " + std::to_string(static_cast<int>(std::ceil(left))) + " more seconds";
  }
  return conditionRefusal(quest);
}

std::string QuestGiver::conditionRefusal(const Quest& quest) const {
  QuestSystem* quests = QuestSystem::current();
  for (const QuestStateCondition& condition : quest.definition().offerConditions) {
    // Without a quest system no state is known, so any condition refuses; a quest without
    // conditions still passes.
    const std::optional<QuestState> state =
        quests != nullptr ? quests->questState(condition.questId) : std::nullopt;
    if (!state ||
        std::find(condition.states.begin(), condition.states.end(), *state) == condition.states.end()) {
      return "it waits for quest " + condition.questId;
    }
  }
  return {};
}

bool QuestGiver::giveQuestToQuester(Quest& quest, const QuesterInfo& quester,
                                    QuestListContainer& questerQuestList) {
  // The giver's own list is turned away first, because the removal by id below would otherwise
  // take out the original itself.
  std::string refusal = &questerQuestList == this ? "a giver does not give to itself" : offerRefusal(quest);
  if (refusal.empty() && runsQuest(questerQuestList, quest.id())) refusal = quester.id + " already runs it";
  if (!refusal.empty()) {
    Log::warning("QuestGiver " + info().id + ": cannot give quest " + quest.id() + ": " + refusal);
    return false;
  }
  while (Quest* finished = questerQuestList.findQuest(quest.id())) questerQuestList.removeQuest(*finished);
  std::shared_ptr<Quest> copy = quest.clone();
  copy->setQuesterId(quester.id);
  questerQuestList.addQuest(copy);
  quest.noteGivenAway(Time::time());
  // Activated last, so that listeners of the state change find the copy in the list, with its
  // quester set and the acceptance counted.
  copy->setState(QuestState::Active);
  return true;
}

std::vector<Quest*> QuestGiver::offerableQuestsFor(const QuestListContainer& questerQuestList) const {
  std::vector<Quest*> out;
  for (const std::shared_ptr<Quest>& quest : questList()) {
    // The pointers are borrowed from the giver's list and are good only while the quests are kept
    // alive.
    if (canOfferQuest(*quest) && !runsQuest(questerQuestList, quest->id())) out.push_back(quest.get());
  }
  return out;
}

void QuestGiver::startDialogueWithPlayer() {
  if (QuestJournal* journal = playerJournal()) {
    startDialogue(*journal);
    return;
  }
  Log::warning("QuestGiver " + info().id + ": no player journal to talk to");
}

void QuestGiver::startDialogue(QuestJournal& journal) {
  if (!dialogue_) dialogue_ = &QuestGiverDialogue::build();
  dialogue_->open(*this, journal);
}

}  // namespace dogsim
