/*
 * Checks that the text size and the colour-blind palette take hold, are stored, and keep labels
 * inside their boxes. Choices go in through AccessibilitySettings or straight into PlayerPrefs,
 * and the effect is read from the text scale, the colours on the home screens and the UI draw
 * list. The scale follows a setter at once, but colours wait for a refresh, so tests click, wait
 * or enter a scene before reading them. The last test compares the draw lists of normal and
 * largest text on a 1280 x 720 screen.
 */
#include "screens/accessibility_settings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "petcare/care_style.h"
#include "petcare/pet_care_screen_fixture.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/ui_system.h"

namespace dogsim::test {
namespace {

class AccessibilitySettingsTest : public PetCareScreenFixture {
 protected:
  // The values are spread over the colour bands: hunger at 9 and sleep at 25 fill with the bad
  // colour, happiness at 45 with the warning colour.
  void LowStats(PetCareManager& care) {
    care.hunger = 9.0f;
    care.sleep = 25.0f;
    care.happiness = 45.0f;
  }
};

TEST_F(AccessibilitySettingsTest, StoredSettingsTakeHoldWhenTheNextSceneLoads) {
  // As an imported save would leave them: written to the store behind the game's back.
  PlayerPrefs::setInt("TextSizeStep", 2);
  PlayerPrefs::setInt("ColourBlindPalette", 1);
  // Writing to the store alone changes nothing yet; the scale moves to 1.4 only when the scene is
  // entered.
  EXPECT_EQ(Text::sizeScale(), 1.0f);

  PetCareManager& care = EnterHome();
  EXPECT_EQ(Text::sizeScale(), 1.4f);
  LowStats(care);
  ui.click("PetCareHUD");
  EXPECT_EQ(FillColorOf("CareHungerSlider"), CareStyle::kSafeBad);
  EXPECT_EQ(FillColorOf("CareHappySlider"), CareStyle::kSafeWarning);
  t.frames(1);
  EXPECT_EQ(Find("WarningIcon2")->getComponent<Image>()->color(), CareStyle::kSafeWarningIconLow);
  // The flash varies the alpha, so the colour is made opaque before it is compared; otherwise the
  // result would depend on the frame.
  const Color flashing = Find("WarningIcon1")->getComponent<Image>()->color();
  EXPECT_EQ(flashing.withAlpha(1.0f), CareStyle::kSafeBad) << "critical flashes vermilion, not red";
}

TEST_F(AccessibilitySettingsTest, ScreensBuiltAfterTheChoiceTakeTheirGoodAndBadFromThePalette) {
  AccessibilitySettings::SetColourBlindPalette(true);
  EnterHome();
  EXPECT_EQ(Find("CheckInRedDot")->getComponent<Image>()->color(), CareStyle::kSafeBad);
}

TEST_F(AccessibilitySettingsTest, ChangesTakeHoldAtTheNextRefreshAndAreStored) {
  PetCareManager& care = EnterHome();
  LowStats(care);
  AccessibilitySettings::SetColourBlindPalette(true);
  AccessibilitySettings::SetTextSize(1);
  EXPECT_EQ(Text::sizeScale(), 1.2f);
  ui.click("PetCareHUD");
  EXPECT_EQ(FillColorOf("CareSleepSlider"), CareStyle::kSafeBad);
  EXPECT_EQ(PlayerPrefs::getInt("ColourBlindPalette", -1), 1);
  EXPECT_EQ(PlayerPrefs::getInt("TextSizeStep", -1), 1);

  AccessibilitySettings::SetColourBlindPalette(false);
  AccessibilitySettings::SetTextSize(0);
  // No click this time: the care screen is already open and has to pick up the normal palette by
  // its own refresh.
  OneSecond();
  EXPECT_EQ(FillColorOf("CareSleepSlider"), CareStyle::kBad);
  EXPECT_EQ(Text::sizeScale(), 1.0f);
  EXPECT_FALSE(AccessibilitySettings::ColourBlindPalette());
}

TEST_F(AccessibilitySettingsTest, StepsOutsideTheThreeAreKeptWithinThem) {
  struct Case {
    int asked;
    int kept;
  };
  // The setter moves a value to the nearest step, so -1 becomes 0 and 1000 becomes 2.
  for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{1000, 2}}) {
    AccessibilitySettings::SetTextSize(c.asked);
    EXPECT_EQ(AccessibilitySettings::TextSize(), c.kept) << c.asked;
  }
  // Stored values are treated differently from asked ones: anything out of range reads as 0, so a
  // stored 99 gives normal text and not the largest.
  for (int stored : {-5, 3, 99}) {
    PlayerPrefs::setInt("TextSizeStep", stored);
    EXPECT_EQ(AccessibilitySettings::TextSize(), 0) << stored;
    AccessibilitySettings::Apply();
    EXPECT_EQ(Text::sizeScale(), 1.0f) << stored;
  }
}

// A text fits when the estimate of its lines at the drawn size stays in its box.
bool Fits(const UiDrawItem& item) {
  const EstimatingTextMeasurer measurer;
  const TextStyle style{item.fontSize, item.fontStyle, item.lineSpacing};
  const bool wraps = item.horizontalOverflow == HorizontalWrapMode::Wrap;
  // Brings the box from drawn pixels to the units of fontSize. A size 20 text drawn at 40 pixels
  // gives 0.5, so a box 300 pixels wide counts as 150.
  const float toReference = item.fontSize / item.pixelFontSize;
  const float width = item.rect.width * toReference;
  const float height = item.rect.height * toReference;
  const Vector2 needed = measurer.measure(item.text, style, wraps ? width : 0.0f);
  // One unit of slack in each direction keeps rounding from failing a text that just fills its
  // box.
  return needed.x <= width + 1.0f && needed.y <= height + 1.0f;
}

std::vector<UiDrawItem> TextsOnScreen(Engine& engine) {
  std::vector<UiDrawItem> texts;
  for (const UiDrawItem& item : engine.module<UiSystem>().drawList().items) {
    // Empty texts have nothing to fit, and a pixel size of 0 would be a division by zero in Fits.
    if (item.kind == UiDrawItem::Kind::Text && !item.text.empty() && item.pixelFontSize > 0.0f) {
      texts.push_back(item);
    }
  }
  return texts;
}

class LargestTextAtSmallScreens : public AccessibilitySettingsTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(LargestTextAtSmallScreens, EveryLabelThatFitsAtNormalSizeStillFits) {
  t.engine().setScreenSize({1280.0f, 720.0f});
  Enter(GetParam());
  t.frames(2);
  const std::vector<UiDrawItem> normal = TextsOnScreen(t.engine());
  ASSERT_FALSE(normal.empty());

  AccessibilitySettings::SetTextSize(2);
  t.frames(2);
  const std::vector<UiDrawItem> largest = TextsOnScreen(t.engine());
  // Labels are paired by index below, which needs both lists to hold the same number of texts.
  ASSERT_EQ(largest.size(), normal.size());
  int grown = 0;
  for (std::size_t i = 0; i < normal.size(); ++i) {
    SCOPED_TRACE(normal[i].text);
    // A label that already overflows at normal size is not held against the larger one.
    if (Fits(normal[i])) {
      EXPECT_TRUE(Fits(largest[i]));
    }
    EXPECT_GE(largest[i].fontSize, normal[i].fontSize);
    // Counting the labels that grew keeps the test from passing when the size setting has no
    // effect at all.
    if (largest[i].fontSize > normal[i].fontSize) ++grown;
  }
  EXPECT_GT(grown, 0) << "no text got larger";
}

INSTANTIATE_TEST_SUITE_P(HomeAndOutdoors, LargestTextAtSmallScreens, ::testing::Values("GameScene", "Town"));

}  // namespace
}  // namespace dogsim::test
