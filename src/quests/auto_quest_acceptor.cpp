/*
 * Scans the giver's quests and gives the eligible ones to the journal without the player's help. A
 * scan comes from the delayed start, from a quest's success or failure, or from TriggerAutoAccept,
 * and each of these refreshes the references first. The scan filters the quests into a list and
 * then accepts them one by one. The two delayed scans are coroutines that check after their wait
 * whether the component may still act.
 */
#include "quests/auto_quest_acceptor.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/quest/message_args.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"
#include "screens/explore_ui.h"

namespace dogsim {

namespace {

constexpr float kRescanDelaySeconds = 3.0f;
constexpr const char* kTag = "[AutoQuestAcceptor] ";

void Debug(bool debugMode, const std::string& text) {
  if (debugMode) Log::info(kTag + text);
}

/// A number of seconds as the log shows it: 0.5, not 0.500000.
std::string SecondsText(float seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

void DebugWarning(bool debugMode, const std::string& text) {
  if (debugMode) Log::warning(kTag + text);
}

}  // namespace

void AutoQuestAcceptor::InitializeReferences() {
  if (isDestroying) return;
  // A HUD overwrites both references, even with empty ones, and the searches below fill what is
  // still empty. Without a HUD, references set earlier are kept.
  if (ExploreUI* hud = ExploreUI::main.get()) {
    questGiver = hud->questGiver;
    questJournal = hud->questJour;
  }
  if (!questGiver) questGiver = GameObject::findObjectOfType<QuestGiver>();
  if (!questJournal) questJournal = GameObject::findObjectOfType<QuestJournal>();
  if (!questGiver) DebugWarning(debugMode, "无法找到 QuestGiver！");
  if (!questJournal) DebugWarning(debugMode, "无法找到 QuestJournal！");
}

void AutoQuestAcceptor::AutoAcceptAvailableQuests() {
  QuestGiver* giver = questGiver.get();
  if (giver == nullptr || !questJournal) {
    DebugWarning(debugMode, "QuestGiver 或 QuestJournal 为空，无法自动接受任务");
    return;
  }
  // Candidates are gathered first: accepting changes the lists being walked.
  std::vector<Quest*> candidates;
  for (const std::shared_ptr<Quest>& quest : giver->questList()) {
    // Null entries are dropped here as well, which the dereference in the next step relies on.
    if (!IsEligible(quest.get())) continue;
    if (giver->canOfferQuest(*quest)) {
      candidates.push_back(quest.get());
    } else {
      Debug(debugMode, "任务 '" + quest->title() + "' 暂时不可接受（条件不满足/次数已达上限/冷却中），跳过");
    }
  }
  for (Quest* quest : candidates) AcceptQuest(quest);
  if (candidates.empty()) {
    Debug(debugMode, "没有可接受的任务");
  } else {
    Debug(debugMode, "自动接受了 " + std::to_string(candidates.size()) + " 个任务");
  }
}

bool AutoQuestAcceptor::IsEligible(const Quest* quest) const {
  if (quest == nullptr || quest->state() != QuestState::WaitingToStart) return false;
  if (IsQuestInJournal(quest)) return false;
  // A maximum of 0 or less means no limit. With a maximum of 3, a quest accepted twice passes and
  // one accepted three times does not.
  return quest->maxTimes() <= 0 || quest->timesAccepted() < quest->maxTimes();
}

void AutoQuestAcceptor::TriggerAutoAccept() {
  InitializeReferences();
  AutoAcceptAvailableQuests();
}

bool AutoQuestAcceptor::IsQuestInJournal(const Quest* quest) const {
  const QuestJournal* journal = questJournal.get();
  if (journal == nullptr || quest == nullptr) return false;
  for (const std::shared_ptr<Quest>& entry : journal->questList()) {
    // Only an active copy counts, so a finished one with the same id does not stop the quest from
    // being taken again.
    if (entry->id() == quest->id() && entry->state() == QuestState::Active) return true;
  }
  return false;
}

void AutoQuestAcceptor::AcceptQuest(Quest* quest) {
  QuestGiver* giver = questGiver.get();
  QuestJournal* journal = questJournal.get();
  if (quest == nullptr || giver == nullptr || journal == nullptr) return;
  const std::string& holder = journal->gameObject().name();
  const QuesterInfo quester{holder, holder};
  // The engine reports a refused giving with its reason instead of throwing.
  const std::string refusal = giver->offerRefusal(*quest);
  // A refusal reason skips the giving altogether, since the right side of the || is then not
  // evaluated. A giving that fails by itself returns only false, so the log falls back to a
  // general text.
  if (!refusal.empty() || !giver->giveQuestToQuester(*quest, quester, *journal)) {
    Log::error(kTag + ("接受任务 '" + quest->title() + "' 时出错: ") +
               (refusal.empty() ? std::string("the giver refused the quest") : refusal));
    return;
  }
  Debug(debugMode, "成功接受任务: '" + quest->title() + "'");
}

Quest* AutoQuestAcceptor::FindQuestById(std::string_view id) const {
  if (const QuestJournal* journal = questJournal.get()) {
    if (Quest* found = journal->findQuest(id)) return found;
  }
  // A missing journal does not end the search; the giver is still asked.
  if (const QuestGiver* giver = questGiver.get()) return giver->findQuest(id);
  return nullptr;
}

QuestRewards AutoQuestAcceptor::ParseQuestRewards(const Quest* quest) const {
  const QuestRewards rewards = ReadQuestRewards(quest);
  if (rewards.coins > 0 || rewards.exp > 0) {
    Debug(debugMode, "解析任务奖励: " + std::to_string(rewards.coins) + " 金币, " +
                         std::to_string(rewards.exp) + " 经验");
  }
  return rewards;
}

void AutoQuestAcceptor::OnMessage(const MessageArgs& message) {
  // Value 1 of the message carries the quest's new state, so a message without it is ignored.
  if (!autoAcceptOnQuestComplete || message.message != Quest::kStateChangedMessage || !message.hasValue(1)) {
    return;
  }
  const std::optional<int> state = message.intValue(1);
  if (!state) {
    DebugWarning(debugMode, "处理任务状态变化消息时出错: the new state is not a number");
    return;
  }
  const bool succeeded = *state == static_cast<int>(QuestState::Successful);
  if (!succeeded && *state != static_cast<int>(QuestState::Failed)) return;
  // The quest is needed only for the log. An empty or unknown id still leads to a new scan.
  const Quest* quest = message.parameter.empty() ? nullptr : FindQuestById(message.parameter);
  if (quest != nullptr) LogQuestResult(quest, succeeded);
  Debug(debugMode,
        std::string("检测到任务") + (succeeded ? "完成" : "失败") + "，3秒后尝试自动接受下一个任务...");
  // Each result starts its own routine: quests ending at 0 and 1 seconds cause scans at 3 and 4
  // seconds. The second scan passes over quests that the first made active in the journal.
  startRoutine(AcceptAfterQuestResult());
}

void AutoQuestAcceptor::LogQuestResult(const Quest* quest, bool succeeded) const {
  // Leaving early avoids reading the rewards when no line would be written.
  if (!debugMode) return;
  if (!succeeded) {
    Debug(debugMode, "任务失败: " + quest->title());
    return;
  }
  const QuestRewards rewards = ParseQuestRewards(quest);
  Debug(debugMode, "任务完成: " + quest->title() + ", 奖励: " + std::to_string(rewards.coins) + "金币 " +
                       std::to_string(rewards.exp) + "经验");
}

void AutoQuestAcceptor::OnEnable() {
  // The flag is read at enabling, so switching it on later brings no messages until the component
  // is enabled again. Switching it off takes effect at once, because OnMessage checks it too.
  if (!autoAcceptOnQuestComplete) return;
  if (MessageSystem* messages = MessageSystem::current()) {
    messages->addListener(*this, std::string(Quest::kStateChangedMessage), "");
  }
}

void AutoQuestAcceptor::OnDisable() {
  // The listener is removed whatever the flag says now, as it may have changed since OnEnable.
  if (MessageSystem* messages = MessageSystem::current()) messages->removeListener(*this);
}

void AutoQuestAcceptor::Start() {
  if (autoAcceptOnStart) startRoutine(AcceptAfterStart());
}

void AutoQuestAcceptor::OnDestroy() {
  // From here on MayAct and InitializeReferences both refuse to go on.
  isDestroying = true;
  stopAllRoutines();
}

bool AutoQuestAcceptor::MayAct() const { return !isDestroying && gameObject().activeInHierarchy(); }

Routine AutoQuestAcceptor::AcceptAfterStart() {
  Debug(debugMode, "等待 " + SecondsText(delayBeforeAutoAccept) + " 秒后自动接受任务...");
  co_await WaitForSeconds(delayBeforeAutoAccept);
  // The object may have been deactivated or begun its destruction during the wait, so this check
  // must come after it and before the references are used.
  if (!MayAct()) co_return;
  InitializeReferences();
  AutoAcceptAvailableQuests();
  // Stays false when the check above ends the routine; it is set even if the scan accepted
  // nothing.
  hasAutoAcceptedOnStart = true;
}

Routine AutoQuestAcceptor::AcceptAfterQuestResult() {
  co_await WaitForSeconds(kRescanDelaySeconds);
  if (!MayAct()) co_return;
  // The references are taken anew because the HUD or the scene's objects may have changed during
  // the wait.
  InitializeReferences();
  AutoAcceptAvailableQuests();
}

}  // namespace dogsim
