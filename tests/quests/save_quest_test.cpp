/*
 * Checks that quest progress saved on one visit to a map comes back on the next. A scene builder
 * makes the whole map, so loading it again replaces the objects while PlayerPrefs keeps its keys.
 * Tests make progress by sending the wolf's message, save by calling SaveAction or by an engine
 * notification, then read the stored keys, the live quests or the log. The log lines matter
 * because they show which branch of the restore ran.
 */
#include "quests/save_quest.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/base64.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/quest/message_sender.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_database.h"
#include "platform/quest/quest_fixture.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"
#include "platform/quest/quest_system.h"
#include "platform/storage/player_prefs.h"
#include "quests/auto_quest_acceptor.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

/// A map in small, "Meadow": a giver with a chain of wolf hunts, the dog's
/// journal, a wolf that reports its deaths, the map's SaveQuest and the
/// automatic acceptance. Loading it again is a new visit on the same store.
class MeadowVisit : public ::testing::Test {
 protected:
  MeadowVisit() {
    t.engine().scenes().registerScene("Meadow", [this](Scene&) { BuildMeadow(); });
  }

  void BuildMeadow() {
    auto* giver = GameObject::create("Farmer")->addComponent<QuestGiver>();
    auto database = std::make_shared<QuestDatabase>();
    for (int i = 0; i < questCount; ++i) {
      QuestDefinition hunt = WolfHunt("Hunt" + std::to_string(i));
      hunt.title = "Hunt " + std::to_string(i);
      hunt.maxTimes = 1;
      // Each hunt after the first waits for the one before it. Abandoned counts as well as
      // Successful because a finished quest is turned to Abandoned on the next visit, and Hunt1
      // must still be offered then.
      if (i > 0) {
        hunt.offerConditions = {{.questId = "Hunt" + std::to_string(i - 1),
                                 .states = {QuestState::Successful, QuestState::Abandoned}}};
      }
      auto quest = std::make_shared<Quest>(hunt);
      database->questAssets.push_back(quest);
      giver->addQuest(quest);
    }
    GameObject* dog = GameObject::create("Dog");
    dog->setTag("Player");
    dog->addComponent<QuestJournal>();
    GameObject::create("Wolf")->addComponent<MessageSender>()->messagesToSend = {{"Killed", "Wolf", {}}};
    auto* save = GameObject::create("SaveQuest")->addComponent<SaveQuest>();
    save->database = database;
    // Giver, database and reset list hold the same Quest objects in the same order, and that
    // position is the number at the end of the stored keys: Hunt2 belongs to "Meadowindex_2".
    save->ResetQuests = database->questAssets;
    auto* acceptor = GameObject::create("AutoQuestAcceptor")->addComponent<AutoQuestAcceptor>();
    acceptor->delayBeforeAutoAccept = acceptDelay;
    acceptor->autoAcceptOnStart = autoAccept;
  }

  /// Loads the map and plays until the first acceptance and the restore are over.
  void Visit(float seconds = 2.0f) {
    t.engine().scenes().loadScene("Meadow");
    t.frames(1);
    t.seconds(seconds);
  }
  static SaveQuest& Save() { return *GameObject::findObjectOfType<SaveQuest>(); }
  static QuestJournal& Journal() { return *GameObject::findObjectOfType<QuestJournal>(); }
  static void KillWolves(int count) {
    auto* wolf = GameObject::find("Wolf")->getComponent<MessageSender>();
    for (int i = 0; i < count; ++i) wolf->sendMessage(0);
  }
  static Quest* Running(std::string_view id) { return Journal().findActiveQuest(id); }
  // Returns -1 when the quest is not running, which keeps that case apart from a running quest
  // that has counted 0 wolves.
  static int Wolves(std::string_view id) {
    Quest* quest = Running(id);
    return quest != nullptr ? quest->counters().front().currentValue() : -1;
  }
  // The default of -1 tells a key that was never written from a stored 0. The key begins with the
  // scene name, so each map has its own set.
  static int Stored(int index) { return PlayerPrefs::getInt("Meadowindex_" + std::to_string(index), -1); }
  static bool HasData(int index) { return PlayerPrefs::hasKey("MeadowquestData_" + std::to_string(index)); }
  static std::optional<QuestState> StateOf(std::string_view id) {
    return QuestSystem::current()->questState(id);
  }

  TestEngine t;
  // BuildMeadow reads these three when the scene loads. Set them before Visit; a change has no
  // effect on a map that is already built.
  int questCount = 3;
  float acceptDelay = 0.5f;
  bool autoAccept = true;
};

TEST_F(MeadowVisit, SavingStoresEachQuestsStateAndKeepsDataOnlyForRunningQuests) {
  questCount = 6;
  Visit();
  ASSERT_NE(Running("Hunt0"), nullptr);
  KillWolves(5);  // Hunt0 succeeds; Hunt1 is offered three seconds later.
  t.seconds(3.5f);
  ASSERT_NE(Running("Hunt1"), nullptr);
  // Hunt2 waits for Hunt1; Hunt3 is abandoned, Hunt4 disabled, Hunt5 fails after a save while running.
  QuestSystem& quests = *QuestSystem::current();
  quests.setQuestState("Hunt3", QuestState::Abandoned);
  quests.setQuestState("Hunt4", QuestState::Disabled);
  // Planted before the save to see what happens to older data: the last row expects it to be there
  // still, next to a stored state of 0.
  PlayerPrefs::setString("MeadowquestData_5", "kept from an earlier run");
  quests.setQuestState("Hunt5", QuestState::Failed);
  Save().SaveAction();

  struct Row {
    int stored;
    bool data;
  };
  // One row per hunt, in order: succeeded is stored as 2, running as 1 with data, waiting as 0,
  // abandoned and disabled both as 3, and failed as 0.
  const Row rows[] = {{2, false}, {1, true}, {0, false}, {3, false}, {3, false}, {0, true}};
  int index = 0;
  for (const Row& row : rows) {
    EXPECT_EQ(Stored(index), row.stored) << "Hunt" << index;
    EXPECT_EQ(HasData(index), row.data) << "Hunt" << index;
    ++index;
  }
  EXPECT_TRUE(t.log().contains("[SaveQuest] 保存任务数据成功: Hunt 1"));
}

TEST_F(MeadowVisit, CountersSurviveLeavingTheMapAndTheQuestFinishesOnTheNextVisit) {
  Visit();
  KillWolves(3);
  ASSERT_EQ(Wolves("Hunt0"), 3);
  Save().SaveAction();
  // Cleared so that the lines looked for below can only come from the second visit.
  t.log().clear();

  Visit();
  EXPECT_EQ(Wolves("Hunt0"), 3);
  EXPECT_TRUE(t.log().contains("[SaveQuest] 恢复前计数器值: 0"));
  EXPECT_TRUE(t.log().contains("[SaveQuest] 恢复后计数器值: 3"));
  // A restored count does not prove that the quest still reacts to new messages. These lines and
  // the two kills after them check that: 3 + 2 reaches the five wolves a hunt needs.
  EXPECT_TRUE(t.log().contains("[SaveQuest] 重新启动节点条件检查: hunt"));
  EXPECT_TRUE(t.log().contains("[SaveQuest] 共重新启动 1 个活动节点的条件检查"));
  EXPECT_TRUE(t.log().contains("[SaveQuest] 恢复任务数据成功: Hunt 0"));
  KillWolves(2);
  EXPECT_EQ(StateOf("Hunt0"), QuestState::Successful);
}

TEST_F(MeadowVisit, AFinishedQuestIsAbandonedOnTheNextVisitAndTheChainGoesOn) {
  Visit();
  KillWolves(5);
  Save().SaveAction();
  // The stored 2 is what the next visit acts on. It must not leave Hunt0 open to acceptance again,
  // yet has to satisfy the offer condition of Hunt1.
  ASSERT_EQ(Stored(0), 2);
  Visit();
  EXPECT_EQ(StateOf("Hunt0"), QuestState::Abandoned);
  EXPECT_EQ(Running("Hunt0"), nullptr) << "not offered again";
  EXPECT_NE(Running("Hunt1"), nullptr);
}

TEST_F(MeadowVisit, TheChainStartsOverOnceItsLastQuestIsOverAndOtherMapsKeepTheirKeys) {
  // The last quest is over whether it succeeded (2) or was abandoned or disabled (3), so both
  // values must start the chain again. Hunt1 is left stored as running with data to show that the
  // reset clears unfinished entries too.
  for (int stored : {2, 3}) {
    PlayerPrefs::setInt("Meadowindex_0", 2);
    PlayerPrefs::setInt("Meadowindex_1", 1);
    PlayerPrefs::setString("MeadowquestData_1", "stale");
    PlayerPrefs::setInt("Meadowindex_2", stored);
    // These keys differ from Meadow's only in the map name, so a reset that matched on the rest of
    // the key would wipe them.
    PlayerPrefs::setInt("Lakesideindex_2", 2);
    PlayerPrefs::setString("LakesidequestData_0", "other map");
    Visit();
    for (int i = 0; i < questCount; ++i) {
      EXPECT_EQ(Stored(i), 0) << "Hunt" << i << " after a stored " << stored;
      EXPECT_FALSE(HasData(i));
    }
    EXPECT_EQ(PlayerPrefs::getInt("Lakesideindex_2"), 2);
    EXPECT_EQ(PlayerPrefs::getString("LakesidequestData_0"), "other map");
    EXPECT_NE(Running("Hunt0"), nullptr) << "the chain is offered from its first quest";
    EXPECT_EQ(GameObject::find("Farmer")->getComponent<QuestGiver>()->findQuest("Hunt1")->maxTimes(),
              SaveQuest::kResetMaxTimes);
  }
}

TEST_F(MeadowVisit, StoredDataThatDoesNotFitLeavesTheQuestAsTheEngineHasIt) {
  const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5};
  // The texts fail in different ways: the first has characters Base64 does not allow, while the
  // second decodes well but to five bytes that are no saved quest.
  const std::vector<std::string> texts = {"not Base64 at all!", Base64::encode(garbage), "QUJD"};
  for (const std::string& text : texts) {
    PlayerPrefs::setInt("Meadowindex_0", 1);
    PlayerPrefs::setString("MeadowquestData_0", text);
    t.log().clear();
    Visit();
    EXPECT_TRUE(t.log().containsFragment("[SaveQuest] 恢复任务数据失败: Hunt 0, 错误: ")) << text;
    ASSERT_NE(Running("Hunt0"), nullptr) << text;
    // A failed restore must not leave the quest half changed: its count is still 0, and a full
    // five kills finish it.
    EXPECT_EQ(Wolves("Hunt0"), 0) << text;
    KillWolves(5);
    EXPECT_EQ(StateOf("Hunt0"), QuestState::Successful) << "the quest still runs: " << text;
  }
}

TEST_F(MeadowVisit, AnEmptyOrMissingDataKeyIsReportedAndNothingIsRestored) {
  PlayerPrefs::setInt("Meadowindex_0", 1);
  PlayerPrefs::setString("MeadowquestData_0", "");
  Visit();
  EXPECT_TRUE(t.log().contains("[SaveQuest] 任务数据为空: Hunt 0"));
  // A stored 1 means the quest was running, which is what makes the visit look for data. It is set
  // again so the second visit takes that path too, this time with the key gone instead of empty.
  PlayerPrefs::setInt("Meadowindex_0", 1);
  PlayerPrefs::deleteKey("MeadowquestData_0");
  Visit();
  EXPECT_TRUE(t.log().contains("[SaveQuest] 没有保存的任务数据: Hunt 0"));
}

TEST_F(MeadowVisit, AQuestAcceptedLateIsRestoredOnTheRetry) {
  Visit();
  KillWolves(4);
  Save().SaveAction();
  // Acceptance now comes after SaveQuest first looks for the running quest, so only the retry can
  // find it. The visit is longer than usual to leave time for both attempts.
  acceptDelay = 1.2f;
  t.log().clear();
  Visit(3.0f);
  EXPECT_TRUE(t.log().contains("[SaveQuest] 找不到任务实例: Hunt 0，尝试重新获取..."));
  EXPECT_TRUE(t.log().contains("[SaveQuest] 重试恢复任务数据成功: Hunt 0"));
  EXPECT_EQ(Wolves("Hunt0"), 4);
}

TEST_F(MeadowVisit, AQuestThatNeverRunsGivesUpAfterOneRetryAndKeepsItsData) {
  Visit();
  KillWolves(2);
  Save().SaveAction();
  // Nothing accepts the quest on this visit, so the first attempt and the retry both miss. The
  // data has to survive that, or the two kills would be lost for a later visit.
  autoAccept = false;
  Visit(3.0f);
  EXPECT_TRUE(t.log().contains("[SaveQuest] 重试后仍找不到任务实例: Hunt 0"));
  EXPECT_TRUE(HasData(0));
}

TEST_F(MeadowVisit, AMapWithoutQuestsSavesAndRestoresNothing) {
  questCount = 0;
  Visit();
  Save().SaveAction();
  // Here -1 means that no key was written at all, not even a 0.
  EXPECT_EQ(Stored(0), -1);
  EXPECT_FALSE(t.log().containsFragment("[SaveQuest]"));
}

TEST_F(MeadowVisit, PauseAndFocusLossSaveAndResumingDoesNot) {
  struct Row {
    const char* what;
    void (Engine::*notify)(bool);
    bool value;
    bool saves;
  };
  // The two notifications have opposite senses: a pause saves on true, while focus saves on false,
  // when it is lost.
  const Row rows[] = {{"pause", &Engine::notifyPause, true, true},
                      {"resume", &Engine::notifyPause, false, false},
                      {"focus lost", &Engine::notifyFocus, false, true},
                      {"focus gained", &Engine::notifyFocus, true, false}};
  Visit();
  for (const Row& row : rows) {
    // Removing the key first makes a save visible. Hunt0 is running, so a save writes 1 again, and
    // without one the read gives -1.
    PlayerPrefs::deleteKey("Meadowindex_0");
    (t.engine().*row.notify)(row.value);
    t.frames(1);
    EXPECT_EQ(Stored(0) == 1, row.saves) << row.what;
  }
}

}  // namespace
}  // namespace dogsim::test
