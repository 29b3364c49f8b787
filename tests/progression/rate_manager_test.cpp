/*
 * Checks when RateManager asks for a review: after five minutes of play in total, or on coming
 * back to GameScene from another scene. The fixture swaps the review service and the URL opener
 * for doubles that count requests and record links. Play time from earlier runs is planted in
 * PlayerPrefs before Spawn creates the manager.
 */
#include "progression/rate_manager.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/recording_url_opener.h"
#include "platform/services/scripted_review_service.h"
#include "platform/storage/player_prefs.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

class RatePrompt : public ::testing::Test {
 protected:
  // installModule is called with the interface type, so its result is cast back to the double just
  // passed in. Both initialisers use t, which therefore has to be declared before the two
  // references.
  RatePrompt()
      : reviews(static_cast<ScriptedReviewService&>(
            t.engine().installModule<ReviewService>(std::make_unique<ScriptedReviewService>()))),
        opener(static_cast<RecordingUrlOpener&>(
            t.engine().installModule<UrlOpener>(std::make_unique<RecordingUrlOpener>()))) {
    t.engine().scenes().registerScene("GameScene", [](Scene&) {});
    t.engine().scenes().registerScene("Town", [](Scene&) {});
  }
  void Spawn() {
    GameObject::create("RateManager")->addComponent<RateManager>();
    t.frames(3);
  }
  std::string storePage() const { return "market://details?id=" + Application::identifier(); }

  TestEngine t;
  ScriptedReviewService& reviews;
  RecordingUrlOpener& opener;
};

TEST_F(RatePrompt, FiveMinutesOfPlayAcrossRunsAskOnce) {
  // One second short of the 300 that make five minutes. The three frames in Spawn stay below it,
  // and the 1.1 seconds that follow carry the total across.
  PlayerPrefs::setFloat(RateManager::PREF_TOTAL_PLAY_SECONDS, 299.0f);
  Spawn();
  EXPECT_EQ(reviews.launchCalls(), 0);
  t.seconds(1.1f);
  EXPECT_EQ(reviews.launchCalls(), 1);
  EXPECT_TRUE(RateManager::HasRated());
  // Longer than a whole further five minutes, so a prompt that repeated at that interval would be
  // counted.
  t.seconds(400.0f, 0.5f);
  EXPECT_EQ(reviews.launchCalls(), 1) << "never again by itself";
}

TEST_F(RatePrompt, AFailingServiceStillCountsAsAskedAndTheButtonFallsBackToTheStore) {
  reviews.requestError = ReviewErrorCode::PlayStoreNotFound;
  PlayerPrefs::setFloat(RateManager::PREF_TOTAL_PLAY_SECONDS, 400.0f);
  Spawn();
  t.frames(5);
  EXPECT_TRUE(RateManager::HasRated());
  EXPECT_TRUE(t.log().contains("[RateManager] RequestReviewFlow error: PlayStoreNotFound"));
  // HasRated is already true, yet the button must still act. With the service still failing, it
  // opens the store page.
  RateManager::Instance->ManualRate();
  t.frames(5);
  EXPECT_EQ(opener.opened(), std::vector<std::string>{storePage()});
}

TEST_F(RatePrompt, ComingHomeFromAPortalAsksAtOnce) {
  Spawn();
  t.engine().scenes().loadScene("GameScene");
  t.frames(3);
  EXPECT_FALSE(RateManager::HasRated()) << "no portal used yet";
  // Set by hand in place of walking through a portal. The load above, made without it, is the
  // control case.
  PlayerPrefsKey::_previousScene = "Town";
  t.engine().scenes().loadScene("GameScene");
  t.frames(5);
  EXPECT_TRUE(RateManager::HasRated());
  EXPECT_EQ(reviews.launchCalls(), 1);
}

}  // namespace
}  // namespace dogsim::test
