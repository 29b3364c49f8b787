/*
 * Plays the start of each outdoor map as a player would, with the full game running headless on a
 * temporary data folder. A session owns the engine and a scripted stick; it walks the dog ahead
 * until the reward panel opens, claims it and waits for the next quest. One group of tests does
 * this once per map, and a further test carries half-finished progress through a pause, a separate
 * game process and a third session. Sessions that share a folder must follow one another, since
 * each continues from what the last one stored.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/headless_app.h"
#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_journal.h"
#include "platform/storage/player_prefs.h"
#include "quests/quest_navigation.h"
#include "quests/quest_reward_popup.h"
#include "screens/explore_ui.h"
#include "support/game_process.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "world/navigation_marker.h"

namespace dogsim::test {
namespace {

AppOptions MapRun(const TempDir& dir, std::string scene) {
  AppOptions o;
  o.headless = true;
  o.dataDir = dir.path();
  o.scene = std::move(scene);
  return o;
}

/// One outdoor map played headless by a scripted player on a data folder.
class MapSession {
 public:
  // The engine is declared before the input reference and is therefore built first, which the
  // second initialiser relies on. The device belongs to the input module, so the reference is good
  // as long as the engine lives.
  MapSession(const TempDir& dir, const std::string& scene)
      : engine_(createGameEngine(MapRun(dir, scene), true)),
        input_(engine_->module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
    // A few frames let the map load and its objects start before a test looks at them.
    engine_->runFrames(5);
  }
  ~MapSession() { engine_->quit(); }
  // The destructor quits the engine, so a copy must not exist.
  MapSession(const MapSession&) = delete;
  MapSession& operator=(const MapSession&) = delete;

  Engine& engine() { return *engine_; }
  void Seconds(float seconds) { engine_->runFor(seconds, 1.0f / 60.0f); }
  // Null while the exploration screen or its journal is absent; Active() passes that on as null
  // instead of failing.
  static QuestJournal* Journal() { return ExploreUI::main ? ExploreUI::main->questJour.get() : nullptr; }
  static Quest* Active(std::string_view id) {
    QuestJournal* journal = Journal();
    return journal != nullptr ? journal->findActiveQuest(id) : nullptr;
  }
  static QuestRewardPopup* Popup() {
    return ExploreUI::main ? ExploreUI::main->questRewardPopup.get() : nullptr;
  }
  static bool PopupOpen() { return Popup() != nullptr && Popup()->IsOpen(); }
  /// Runs forward until the reward opens; false when it has not after `seconds`.
  bool RunForwardUntilRewarded(float seconds) {
    input_.setStick(0.0f, 1.0f);
    // Time advances in slices of 0.1 seconds, so the run ends at most about one slice after the
    // panel opens. With 8 seconds that makes roughly 80 slices.
    for (float waited = 0.0f; waited < seconds && !PopupOpen(); waited += 0.1f) Seconds(0.1f);
    // The stick is released on success and on timeout alike, so the dog does not walk on during
    // later waits.
    input_.setStick(0.0f, 0.0f);
    return PopupOpen();
  }
  bool Click(std::string_view name) { return UiDriver(*engine_).click(name); }

 private:
  std::unique_ptr<Engine> engine_;
  ScriptedInputDevice& input_;
};

/// The name of the object the quest marker points at; "QuestSend_" alone when it is hidden.
std::string MarkedPlace() {
  const QuestNavigation* guide = GameObject::findObjectOfType<QuestNavigation>();
  const NavigationMarker* marker = guide != nullptr ? guide->marker.get() : nullptr;
  // A missing guide or marker gets a text of its own, so it cannot be mistaken for a marker that
  // is merely hidden.
  if (marker == nullptr) return "(no marker)";
  if (!marker->target) return "QuestSend_";
  return marker->target->gameObject().name();
}

struct FirstQuest {
  const char* scene;
  const char* questId;
  const char* nextQuestId;
  const char* place;
  /// "" when the second quest has no place to point at.
  const char* nextPlace;
  int coins;
  int exp;
};

class MapQuestFlow : public ::testing::TestWithParam<FirstQuest> {};

TEST_P(MapQuestFlow, TheFirstQuestIsAcceptedFinishedAndPaidOnce) {
  const FirstQuest& map = GetParam();
  TempDir dir;
  MapSession session(dir, map.scene);
  ASSERT_EQ(SceneManager::activeSceneName(), map.scene);
  // Just past the half second after which the acceptor makes its first scan.
  session.Seconds(0.6f);
  ASSERT_NE(MapSession::Active(map.questId), nullptr) << "accepted by itself";
  EXPECT_EQ(MarkedPlace(), std::string("QuestSend_") + map.place)
      << "the marker points at the first objective";
  // Taken before the reward so that the checks compare the gain and do not depend on the starting
  // amounts.
  const int coins = PlayerPrefsKey::GetGameCoins();
  const float exp = PlayerPrefsKey::PlayerCurrentExp();
  ASSERT_TRUE(session.RunForwardUntilRewarded(8.0f)) << "walking ahead reaches the first objective";
  EXPECT_EQ(MapSession::Popup()->pendingCoins, map.coins);
  ASSERT_TRUE(session.Click("ClaimBtn"));
  // The second click must find nothing to press, which keeps the reward from being paid twice.
  EXPECT_FALSE(session.Click("ClaimBtn")) << "the panel is gone after the claim";
  // Long enough for the payment and for the three seconds until the next quest is accepted.
  session.Seconds(4.0f);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coins, map.coins);
  EXPECT_FLOAT_EQ(PlayerPrefsKey::PlayerCurrentExp() - exp, static_cast<float>(map.exp));
  EXPECT_FALSE(MapSession::PopupOpen());
  EXPECT_NE(MapSession::Active(map.nextQuestId), nullptr) << "the chain goes on three seconds later";
  EXPECT_EQ(MarkedPlace(), std::string("QuestSend_") + map.nextPlace) << "and the marker follows it";
  const std::string stored = std::string(map.scene) + "index_0";
  // 2 is the stored state of a successful quest; a running one is stored as 1.
  EXPECT_EQ(PlayerPrefs::getInt(stored, -1), 2) << "the success is on record at once";
}

// The second quest in Town has no place, so the expected marker name there is the bare prefix. The
// scene name also serves as the name of each test run.
INSTANTIATE_TEST_SUITE_P(
    EachMap, MapQuestFlow,
    ::testing::Values(FirstQuest{"Town", "Town_Walk", "Town_Bones", "TownSquare", "", 20, 10},
                      FirstQuest{"Lakeside", "Lake_Shore", "Lake_Dock", "LakeShore", "BoatDock", 20, 10},
                      FirstQuest{"SnowValley", "Snow_Trail", "Snow_Sled", "SnowTrail", "SledStand", 20, 10}),
    [](const auto& run) { return std::string(run.param.scene); });

TEST(QuestRestartFlow, CountersSurviveLeavingTheMapAndRestartingTheGame) {
  TempDir dir;
  {
    // The inner block ends this session, and its engine quits before the next process opens the
    // same folder.
    MapSession first(dir, "Town");
    first.Seconds(0.6f);
    ASSERT_TRUE(first.RunForwardUntilRewarded(8.0f));
    ASSERT_TRUE(first.Click("ClaimBtn"));
    first.Seconds(3.5f);
    ASSERT_NE(MapSession::Active("Town_Bones"), nullptr);
    // Two bones picked up, as the bone items report them.
    for (int bone = 0; bone < 2; ++bone) MessageSystem::current()->send("Collect", "Bone");
    ASSERT_EQ(MapSession::Active("Town_Bones")->counters().front().currentValue(), 2);
    // The pause is what triggers the save here; the checks follow without another frame. Index 1
    // is the chain's second quest.
    first.engine().notifyPause(true);
    EXPECT_EQ(PlayerPrefs::getInt("Townindex_1", -1), 1);
    EXPECT_TRUE(PlayerPrefs::hasKey("TownquestData_1"));
  }
  GameProcess second({"--headless", "--scene", "Town", "--frames", "180", "--data-dir", dir.path().string()});
  ASSERT_TRUE(second.started());
  // The output is read to its end before waiting, so the child cannot block on a full pipe.
  const std::string said = second.readToEnd();
  EXPECT_EQ(second.wait(), 0) << said;
  // Looks for the log line that gives the counter after loading, which must be the two bones from
  // the first session.
  EXPECT_NE(said.find("[SaveQuest] 恢复后计数器值: 2"), std::string::npos) << said;
  EXPECT_NE(said.find("[SaveQuest] 恢复任务数据成功: Bone Collector"), std::string::npos) << said;

  MapSession third(dir, "Town");
  third.Seconds(2.0f);
  Quest* bones = MapSession::Active("Town_Bones");
  ASSERT_NE(bones, nullptr) << "the journal runs the quest again";
  EXPECT_EQ(bones->counters().front().currentValue(), 2);
  EXPECT_EQ(MapSession::Active("Town_Walk"), nullptr) << "the finished quest is not offered again";
  // The third bone completes the quest only if the two earlier ones were really restored: 2 + 1 =
  // 3. The success and the reward panel follow within this call, with no frame in between.
  MessageSystem::current()->send("Collect", "Bone");
  EXPECT_EQ(bones->state(), QuestState::Successful);
  EXPECT_TRUE(MapSession::PopupOpen());
}

}  // namespace
}  // namespace dogsim::test
