#pragma once

#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/quest/message_listener.h"
#include "quests/quest_rewards.h"

namespace dogsim {

class Quest;
class QuestGiver;
class QuestJournal;

/// Hands every quest the map's giver can offer to the player's journal, so
/// the player never has to accept one: shortly after the map starts, and
/// again three seconds after any quest succeeds or fails.
class AutoQuestAcceptor : public Behaviour, public MessageListener {
 public:
  float delayBeforeAutoAccept = 0.5f;
  bool autoAcceptOnStart = true;
  /// Scans again three seconds after a quest succeeds or fails.
  bool autoAcceptOnQuestComplete = true;
  /// Writes the progress lines; errors are written regardless.
  bool debugMode = false;
  Ref<QuestGiver> questGiver;
  Ref<QuestJournal> questJournal;
  bool hasAutoAcceptedOnStart = false;
  bool isDestroying = false;

  /// Takes the HUD's giver and journal, else any in the scene.
  void InitializeReferences();
  /// One scan: every eligible quest of the giver goes to the journal.
  void AutoAcceptAvailableQuests();
  /// References and a scan at once, without delay.
  void TriggerAutoAccept();
  /// True when the journal runs an active quest with the same id.
  bool IsQuestInJournal(const Quest* quest) const;
  void AcceptQuest(Quest* quest);
  /// The journal's quest of that id first, then the giver's; null when neither has one.
  Quest* FindQuestById(std::string_view id) const;
  QuestRewards ParseQuestRewards(const Quest* quest) const;

  void OnMessage(const MessageArgs& message) override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsEligible(const Quest* quest) const;
  void LogQuestResult(const Quest* quest, bool succeeded) const;
  /// Not being destroyed and active in the hierarchy.
  bool MayAct() const;
  Routine AcceptAfterStart();
  Routine AcceptAfterQuestResult();
};

}  // namespace dogsim
