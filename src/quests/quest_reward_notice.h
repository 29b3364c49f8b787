#pragma once

#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/quest/message_listener.h"

namespace dogsim {

class Quest;

/// Opens the HUD's quest reward when a quest of the player's journal
/// succeeds, with the amounts of its offer content, and saves the map's
/// quests at once so the success is on record. A success that is announced
/// again (after a restore, or twice) opens no second reward.
class QuestRewardNotice : public Behaviour, public MessageListener {
 public:
  void OnMessage(const MessageArgs& message) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The journal copy of that id that has just succeeded, or null.
  static std::shared_ptr<Quest> SucceededCopy(const MessageArgs& message);
  bool AlreadyRewarded(const std::shared_ptr<Quest>& quest);

  std::vector<std::weak_ptr<Quest>> rewarded_;
};

}  // namespace dogsim
