/*
 * Turns a quest's success into a save and a reward notice on the HUD, once for each succeeded
 * copy. A state message is first matched to the journal's copy of the quest, then checked against
 * the copies already rewarded. The list of those holds weak pointers, so it keeps no quest alive.
 */
#include "quests/quest_reward_notice.h"

#include <algorithm>
#include <string>

#include "platform/engine/log.h"
#include "platform/quest/message_args.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_system.h"
#include "quests/quest_rewards.h"
#include "quests/save_quest.h"
#include "screens/explore_ui.h"

namespace dogsim {

void QuestRewardNotice::OnEnable() {
  if (MessageSystem* messages = MessageSystem::current()) {
    messages->addListener(*this, std::string(Quest::kStateChangedMessage), "");
  }
}

void QuestRewardNotice::OnDisable() {
  if (MessageSystem* messages = MessageSystem::current()) messages->removeListener(*this);
}

void QuestRewardNotice::OnMessage(const MessageArgs& message) {
  // A missing or non-numeric state yields an empty optional, which equals no state, so such
  // messages end here.
  if (message.intValue(1) != static_cast<int>(QuestState::Successful)) return;
  const std::shared_ptr<Quest> quest = SucceededCopy(message);
  if (quest == nullptr) return;
  if (AlreadyRewarded(quest)) {
    Log::warning("[QuestRewardNotice] '" + quest->title() + "' was already rewarded for this success");
    return;
  }
  // Recorded before the save and the notice, so a repeated announcement of the same copy, even one
  // made during either, is turned away above.
  rewarded_.push_back(quest);
  SaveQuest::SaveMapQuests();
  const QuestRewards rewards = ReadQuestRewards(quest.get());
  // The save above is made with or without a HUD; only the notice depends on it.
  if (ExploreUI* hud = ExploreUI::main.get()) hud->ShowQuestReward(rewards.coins, rewards.exp);
}

std::shared_ptr<Quest> QuestRewardNotice::SucceededCopy(const MessageArgs& message) {
  // A giver's own quests announce with no quester; only a journal's copy is the player's success.
  const std::string* quester =
      message.values.empty() ? nullptr : std::get_if<std::string>(&message.values[0]);
  if (quester == nullptr || quester->empty()) return nullptr;
  const QuestSystem* system = QuestSystem::current();
  if (system == nullptr) return nullptr;
  for (QuestListContainer* journal : system->containers(QuestListContainer::Role::Quester)) {
    for (const std::shared_ptr<Quest>& quest : journal->questList()) {
      // The id alone could match a copy held by another quester. The state is checked again
      // because the copy may have moved on since the message was sent.
      if (quest->id() == message.parameter && quest->questerId() == *quester &&
          quest->state() == QuestState::Successful) {
        return quest;
      }
    }
  }
  return nullptr;
}

bool QuestRewardNotice::AlreadyRewarded(const std::shared_ptr<Quest>& quest) {
  // Dropping expired entries first keeps the list from growing with quests that no longer exist.
  std::erase_if(rewarded_, [](const std::weak_ptr<Quest>& held) { return held.expired(); });
  // Copies are compared by pointer, not by id, so a new copy of the same quest can be rewarded
  // again.
  return std::any_of(rewarded_.begin(), rewarded_.end(),
                     [&quest](const std::weak_ptr<Quest>& held) { return held.lock() == quest; });
}

}  // namespace dogsim
