/*
 * Checks the way of a picture from the preview panel to the share sheet, the coins paid for it,
 * the daily limit and the hiding of canvases during a capture. The fixture loads GameScene with a
 * recording share sheet and a fixed clock, then adds a ScreenshotManager. Tests of sharing plant a
 * picture in currentScreenshot before opening the preview, because a headless capture yields none.
 */
#include "progression/screenshot_manager.h"

#include <memory>

#include <gtest/gtest.h>

#include "content/content.h"
#include "core/player_prefs_key.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/recording_share_sheet.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

std::shared_ptr<Texture2D> Picture() {
  auto picture = std::make_shared<Texture2D>();
  picture->width = 4;
  picture->height = 2;
  // Four bytes for each of the 4 by 2 pixels, 32 in all, to match the width and height set above.
  picture->rgba.assign(4 * 2 * 4, 200);
  return picture;
}

class Screenshots : public ::testing::Test {
 protected:
  // The clock is fixed before the manager exists, so the day that rewards are counted against does
  // not depend on when the test runs. Content is registered before GameScene is loaded by name.
  Screenshots()
      : shares(static_cast<RecordingShareSheet&>(
            t.engine().installModule<ShareSheet>(std::make_unique<RecordingShareSheet>()))) {
    rig.initialize();
    t.clock().setUtc({2026, 6, 1, 12, 0, 0});
    registerContent(t.engine());
    t.engine().scenes().loadScene("GameScene");
    t.frames(2);
    manager = GameObject::create("ScreenshotManager")->addComponent<ScreenshotManager>();
    t.frames(1);
  }
  /// A picture in the preview, then the share button pressed.
  void ShareOnce() {
    // A share lets the picture go, so each press needs a fresh one.
    manager->currentScreenshot = Picture();
    manager->ShowPreview();
    ASSERT_TRUE(ui.click("ShareButton"));
  }
  std::string hint() const {
    return PanelLookup::FindChild<Text>(PanelLookup::FindInScene("ScreenshotPreviewPanel"), "RewardHint")
        ->text();
  }

  // Declared first because rig, shares and ui are built from it and members are initialised in
  // declaration order.
  TestEngine t;
  AdServicesRig rig{t};
  RecordingShareSheet& shares;
  ScreenshotManager* manager = nullptr;
  UiDriver ui{t.engine()};
};

TEST_F(Screenshots, ThreeSharesADayPayAndTheHintCountsDown) {
  const int before = PlayerPrefsKey::GetGameCoins();
  manager->currentScreenshot = Picture();
  manager->ShowPreview();
  EXPECT_EQ(hint(), "+20 Coins for sharing! (3 rewards left today)");
  ASSERT_TRUE(ui.click("ShareButton"));
  // With the press above this makes four shares. Three pay 20 coins each, hence 60; the fourth
  // still reaches the share sheet but pays nothing.
  ShareOnce();
  ShareOnce();
  ShareOnce();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 60);
  ASSERT_EQ(shares.requests().size(), 4u);
  EXPECT_EQ(shares.requests()[0].text,
            "Check out my dog adventure! Download: market://details?id=" + Application::identifier());
  EXPECT_EQ(shares.requests()[0].chooserTitle, "Share via...");
  EXPECT_EQ(manager->currentScreenshot, nullptr) << "the picture is let go once shared";
  manager->currentScreenshot = Picture();
  manager->ShowPreview();
  EXPECT_EQ(hint(), "Daily share rewards used up");
  // The preview opened on the previous day is still up, so the press itself has to notice the new
  // date. One more reward takes the gain from 60 to 80.
  t.clock().setUtc({2026, 6, 2, 9, 0, 0});
  ASSERT_TRUE(ui.click("ShareButton"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 80) << "a new date pays again";
  EXPECT_EQ(PlayerPrefs::getString(ScreenshotManager::SHARE_DATE_KEY, ""), "20260602");
}

TEST_F(Screenshots, ACaptureHidesTheControlsAndPutsThemBackAsTheyWere) {
  Canvas* hidden = GameObject::create("HiddenCanvas")->addComponent<Canvas>();
  // Starts disabled, so a capture that ended by enabling all canvases would fail the check below.
  hidden->setEnabled(false);
  std::vector<Canvas*> canvases = GameObject::findObjectsOfType<Canvas>();
  manager->TakeScreenshot();
  // Arrives while the first capture is still running. If it noted the canvases afresh, it would
  // record them as disabled and they would stay that way.
  manager->TakeScreenshot();
  for (Canvas* canvas : canvases) EXPECT_FALSE(canvas->enabled()) << canvas->gameObject().name();
  t.frames(2);
  for (Canvas* canvas : canvases) {
    EXPECT_EQ(canvas->enabled(), canvas != hidden) << canvas->gameObject().name();
  }
  EXPECT_FALSE(manager->isCapturing);
  EXPECT_NE(PanelLookup::FindInScene("ScreenshotPreviewPanel"), nullptr);
  manager->OnShareClicked();
  EXPECT_TRUE(shares.requests().empty()) << "headless there is no picture to share";
}

}  // namespace
}  // namespace dogsim::test
