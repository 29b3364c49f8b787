#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

namespace dogsim {

class Quest;
struct QuestDatabase;

/// Keeps a map's quest progress in the key-value store: each quest's state,
/// and for a running quest the engine's serialized data, under keys that
/// start with the map's scene name. Entering the map again puts them back;
/// once the last quest of the chain is over, the next visit starts it over.
class SaveQuest : public Behaviour {
 public:
  /// Quests whose acceptance limit this sets when the chain starts over.
  static constexpr int kResetMaxTimes = 10000;

  /// The map's quests in chain order; a quest's position names its keys.
  std::shared_ptr<const QuestDatabase> database;
  std::vector<std::shared_ptr<Quest>> quests;
  /// Quests that may be accepted again when the chain starts over.
  std::vector<std::shared_ptr<Quest>> ResetQuests;
  /// Positions of the quests that were active at the last save.
  std::vector<int> questsToRestore;

  /// The map's SaveQuest saves, when the map has one (the ways out of a map call this).
  static void SaveMapQuests();

  /// Writes every quest's state and flushes the store.
  void SaveAction();
  void SaveQuestData(const std::string& sceneName, int questIndex);
  void RestoreQuestData(const std::string& sceneName, int questIndex);
  void RestartNodeConditionChecking(Quest* quest);
  void ResetQuest();

  static std::string IndexKey(const std::string& sceneName, int questIndex);
  static std::string DataKey(const std::string& sceneName, int questIndex);

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  /// A desktop window can close without a pause or a focus loss first.
  void OnApplicationQuit() override;

 private:
  void SaveQuestState(const std::string& sceneName, int questIndex);
  bool ChainFinished(const std::string& sceneName) const;
  void StartChainOver(const std::string& sceneName);
  void ReadStoredStates(const std::string& sceneName);
  /// Puts bytes into the running quest; false with `error` when they do not fit.
  bool PutBack(Quest& running, const std::vector<std::uint8_t>& bytes, std::string& error);
  Quest* QuestAt(int questIndex) const;
  const std::string& TitleAt(int questIndex) const;
  Routine RestoreAfterStart(std::string sceneName);
  Routine RetryRestore(int questIndex, std::vector<std::uint8_t> bytes);
};

}  // namespace dogsim
