/*
 * Saves and restores a map's quest progress by each quest's position in the database. Start either
 * begins a finished chain again or reads the stored states, and then restores the active quests
 * from a delayed routine, because their data can only go into instances the engine is already
 * running. SaveAction is the way back: it asks the engine for each quest's state, writes the state
 * and data keys, and flushes the store. It runs on pause, focus loss, quit and through
 * SaveMapQuests.
 */
#include "quests/save_quest.h"

#include <optional>

#include "platform/engine/base64.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_database.h"
#include "platform/quest/quest_serializer.h"
#include "platform/quest/quest_system.h"
#include "platform/storage/player_prefs.h"

namespace dogsim {

namespace {

constexpr float kRestoreDelaySeconds = 0.5f;
constexpr float kRetryDelaySeconds = 1.0f;
constexpr const char* kTag = "[SaveQuest] ";

// The stored values of the "index_" keys.
constexpr int kStoredWaiting = 0;
constexpr int kStoredActive = 1;
constexpr int kStoredSuccessful = 2;
// Stands for both Abandoned and Disabled. These numbers are kept in players' stores, so changing
// one would misread existing saves.
constexpr int kStoredOver = 3;

std::optional<QuestState> EngineState(const Quest& quest) {
  const QuestSystem* system = QuestSystem::current();
  if (system == nullptr) return std::nullopt;
  return system->questState(quest.id());
}

Quest* RunningInstance(const Quest& quest) {
  const QuestSystem* system = QuestSystem::current();
  return system == nullptr ? nullptr : system->findRunningQuest(quest.id());
}

// Needs at least one counter, as front() on an empty list is undefined; PutBack checks this before
// calling.
std::string FirstCounterValue(const Quest& quest) {
  return std::to_string(quest.counters().front().currentValue());
}

}  // namespace

// Scene "Park" and position 2 give "Parkindex_2". Since the position is part of the key,
// reordering the database would attach stored progress to other quests.
std::string SaveQuest::IndexKey(const std::string& sceneName, int questIndex) {
  return sceneName + "index_" + std::to_string(questIndex);
}

std::string SaveQuest::DataKey(const std::string& sceneName, int questIndex) {
  return sceneName + "questData_" + std::to_string(questIndex);
}

void SaveQuest::SaveMapQuests() {
  if (SaveQuest* save = GameObject::findObjectOfType<SaveQuest>()) save->SaveAction();
}

void SaveQuest::Start() {
  const std::string sceneName = SceneManager::activeSceneName();
  questsToRestore.clear();
  quests = database ? database->questAssets : std::vector<std::shared_ptr<Quest>>{};
  // Checked before the stored states are read, because ReadStoredStates would mark the finished
  // quests as abandoned instead of letting the chain begin again.
  if (ChainFinished(sceneName)) {
    StartChainOver(sceneName);
    return;
  }
  ReadStoredStates(sceneName);
  if (!questsToRestore.empty()) startRoutine(RestoreAfterStart(sceneName));
}

bool SaveQuest::ChainFinished(const std::string& sceneName) const {
  if (quests.empty()) return false;
  // Only the last quest decides: with three quests this is the key ending in "index_2", whatever
  // the first two have stored.
  const std::string lastKey = IndexKey(sceneName, static_cast<int>(quests.size()) - 1);
  if (!PlayerPrefs::hasKey(lastKey)) return false;
  const int stored = PlayerPrefs::getInt(lastKey);
  return stored == kStoredSuccessful || stored == kStoredOver;
}

void SaveQuest::StartChainOver(const std::string& sceneName) {
  for (int index = 0; index < static_cast<int>(quests.size()); ++index) {
    PlayerPrefs::setInt(IndexKey(sceneName, index), kStoredWaiting);
    // Without this, counters from the finished round would stay stored beside a quest that is
    // waiting again.
    PlayerPrefs::deleteKey(DataKey(sceneName, index));
  }
  ResetQuest();
}

void SaveQuest::ReadStoredStates(const std::string& sceneName) {
  QuestSystem* system = QuestSystem::current();
  for (int index = 0; index < static_cast<int>(quests.size()); ++index) {
    const std::string key = IndexKey(sceneName, index);
    // A quest with no stored state, or an empty slot in the list, is left as the engine has it,
    // and so is one stored as waiting.
    if (!PlayerPrefs::hasKey(key) || QuestAt(index) == nullptr) continue;
    const int stored = PlayerPrefs::getInt(key);
    if (stored == kStoredActive) {
      questsToRestore.push_back(index);
    } else if ((stored == kStoredSuccessful || stored == kStoredOver) && system != nullptr) {
      // Over on an earlier visit: the automatic acceptance must not offer it again.
      system->setQuestState(QuestAt(index)->id(), QuestState::Abandoned);
    }
  }
}

void SaveQuest::ResetQuest() {
  for (const std::shared_ptr<Quest>& quest : ResetQuests) {
    if (quest != nullptr) quest->setMaxTimes(kResetMaxTimes);
  }
}

// The scene name is taken by value because the routine goes on after Start has returned and its
// local string is gone.
Routine SaveQuest::RestoreAfterStart(std::string sceneName) {
  co_await NextFrame();
  // The frame and the half second give the engine time to create the running instances that
  // RestoreQuestData looks up.
  co_await WaitForSeconds(kRestoreDelaySeconds);
  for (int index : questsToRestore) RestoreQuestData(sceneName, index);
}

// Throws on a position outside the list and returns null for an empty slot. TitleAt dereferences
// the result, so its callers must pass a position already known to hold a quest.
Quest* SaveQuest::QuestAt(int questIndex) const {
  return quests.at(static_cast<std::size_t>(questIndex)).get();
}

const std::string& SaveQuest::TitleAt(int questIndex) const { return QuestAt(questIndex)->title(); }

void SaveQuest::RestoreQuestData(const std::string& sceneName, int questIndex) {
  const std::string& title = TitleAt(questIndex);
  const std::string key = DataKey(sceneName, questIndex);
  if (!PlayerPrefs::hasKey(key)) {
    Log::info(kTag + ("没有保存的任务数据: " + title));
    return;
  }
  const std::string text = PlayerPrefs::getString(key);
  if (text.empty()) {
    Log::info(kTag + ("任务数据为空: " + title));
    return;
  }
  // The stored text is outside input: anything that does not decode or fit
  // leaves the quest as the engine has it.
  std::string error;
  const std::optional<std::vector<std::uint8_t>> bytes = Base64::decode(text, &error);
  Quest* running = bytes ? RunningInstance(*QuestAt(questIndex)) : nullptr;
  // Good bytes without a running instance may just be early, so they get one later attempt.
  // Undecodable text is not retried, since waiting would not change it.
  if (bytes && running == nullptr) {
    Log::warning(kTag + ("找不到任务实例: " + title + "，尝试重新获取..."));
    startRoutine(RetryRestore(questIndex, *bytes));
    return;
  }
  // The null case with good bytes has returned above, so running is valid whenever PutBack is
  // reached.
  if (!bytes || !PutBack(*running, *bytes, error)) {
    Log::warning(kTag + ("恢复任务数据失败: " + title + ", 错误: " + error));
    return;
  }
  Log::info(kTag + ("恢复任务数据成功: " + title));
}

bool SaveQuest::PutBack(Quest& running, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const bool counted = !running.counters().empty();
  if (counted) Log::info(kTag + ("恢复前计数器值: " + FirstCounterValue(running)));
  if (!QuestSerializer::deserialize(bytes, running, &error)) return false;
  if (counted) Log::info(kTag + ("恢复后计数器值: " + FirstCounterValue(running)));
  // The nodes began checking with the values from before the restore, so their checks are started
  // afresh on the restored ones.
  RestartNodeConditionChecking(&running);
  return true;
}

// Makes a single further attempt after one second and then gives up with an error. It owns its
// copy of the bytes because the caller's are gone by then, and it looks the instance up again
// rather than relying on an earlier pointer.
Routine SaveQuest::RetryRestore(int questIndex, std::vector<std::uint8_t> bytes) {
  co_await WaitForSeconds(kRetryDelaySeconds);
  const std::string& title = TitleAt(questIndex);
  Quest* running = RunningInstance(*QuestAt(questIndex));
  if (running == nullptr) {
    Log::error(kTag + ("重试后仍找不到任务实例: " + title));
    co_return;
  }
  std::string error;
  if (!QuestSerializer::deserialize(bytes, *running, &error)) {
    Log::warning(kTag + ("恢复任务数据失败: " + title + ", 错误: " + error));
    co_return;
  }
  RestartNodeConditionChecking(running);
  Log::info(kTag + ("重试恢复任务数据成功: " + title));
}

void SaveQuest::RestartNodeConditionChecking(Quest* quest) {
  if (quest == nullptr || quest->nodes().empty()) {
    Log::warning(kTag + std::string("RestartNodeConditionChecking: quest 或 nodeList 为空"));
    return;
  }
  int restarted = 0;
  for (QuestNode& node : quest->nodes()) {
    if (node.state() != QuestNodeState::Active) continue;
    Log::info(kTag + ("重新启动节点条件检查: " + node.id()));
    // Stopping first keeps an earlier check from running beside the new one.
    node.stopConditionChecking();
    node.startConditionChecking();
    ++restarted;
  }
  Log::info(kTag + ("共重新启动 " + std::to_string(restarted) + " 个活动节点的条件检查"));
}

void SaveQuest::SaveAction() {
  const std::string sceneName = SceneManager::activeSceneName();
  for (int index = 0; index < static_cast<int>(quests.size()); ++index) {
    // Empty slots are skipped but still count as positions, so the keys of the quests after them
    // do not shift.
    if (QuestAt(index) != nullptr) SaveQuestState(sceneName, index);
  }
  // One flush after the loop covers the writes of all quests.
  PlayerPrefs::save();
}

void SaveQuest::SaveQuestState(const std::string& sceneName, int questIndex) {
  const std::optional<QuestState> state = EngineState(*QuestAt(questIndex));
  const std::string dataKey = DataKey(sceneName, questIndex);
  int stored = kStoredWaiting;
  // Waiting, successful and over quests lose their data key, so old counters cannot come back
  // later. An active quest rewrites its data, and each case ends in one of the stored numbers
  // written below.
  switch (state.value_or(QuestState::Failed)) {
    case QuestState::WaitingToStart:
      PlayerPrefs::deleteKey(dataKey);
      break;
    case QuestState::Active:
      SaveQuestData(sceneName, questIndex);
      stored = kStoredActive;
      break;
    case QuestState::Successful:
      PlayerPrefs::deleteKey(dataKey);
      stored = kStoredSuccessful;
      break;
    case QuestState::Abandoned:
    case QuestState::Disabled:
      PlayerPrefs::deleteKey(dataKey);
      stored = kStoredOver;
      break;
    case QuestState::Failed:
      // A failed quest is offered again; its last data stays until it runs again.
      break;
  }
  PlayerPrefs::setInt(IndexKey(sceneName, questIndex), stored);
}

void SaveQuest::SaveQuestData(const std::string& sceneName, int questIndex) {
  const std::string& title = TitleAt(questIndex);
  const Quest* running = RunningInstance(*QuestAt(questIndex));
  // Returning here, or on an empty serialization below, leaves data from an earlier save in place.
  if (running == nullptr) return;
  const std::vector<std::uint8_t> bytes = QuestSerializer::serialize(*running);
  if (bytes.empty()) {
    Log::warning(kTag + ("保存任务数据失败: " + title + ", 错误: the quest could not be serialized"));
    return;
  }
  PlayerPrefs::setString(DataKey(sceneName, questIndex), Base64::encode(bytes));
  Log::info(kTag + ("保存任务数据成功: " + title));
}

void SaveQuest::OnApplicationPause(bool paused) {
  // A mobile system can end a paused app without a quit call, so this may be the last chance to
  // save.
  if (paused) SaveAction();
}

void SaveQuest::OnApplicationFocus(bool focused) {
  if (!focused) SaveAction();
}

void SaveQuest::OnApplicationQuit() { SaveAction(); }

}  // namespace dogsim
