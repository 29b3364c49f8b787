/*
 * Builds the corner buttons that pause the walk or open the quests, and the dialog that pausing
 * shows. The corner buttons sit on the main panel and the dialog on the root, so hiding the main
 * panel leaves the dialog usable. Presses go straight to ExploreUI methods, and the two switch
 * captions are handed to it to be written.
 */
#include "content/hud/explore_hud_pause.h"

#include "content/hud/explore_hud_dialog.h"
#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/explore_ui.h"

namespace dogsim {
namespace {

using namespace care_ui;

// Right of the dog's card (portrait and bars) in the top-left corner.
constexpr float kFirstButtonX = kMargin + 540.0f + 24.0f;
constexpr float kButtonStep = kTouchTarget + 24.0f;
constexpr float kBodyWidth = 760.0f;
constexpr float kRowX = 130.0f;
// 760 - 2 * 130 = 500, which leaves equal margins on both sides.
constexpr float kRowWidth = kBodyWidth - 2 * kRowX;
constexpr float kRowHeight = 96.0f;
constexpr float kRowStep = kRowHeight + 24.0f;

void BuildCornerButtons(Transform& main, ExploreUI& hud) {
  Button& pause =
      TextButton(main, "PauseButton", "II", TopLeft(kFirstButtonX, kMargin, kTouchTarget, kTouchTarget),
                 kHudCard, kText, kHeadingSize);
  // TextButton names its caption "Label"; the lookups in this code depend on that name.
  pause.gameObject().transform().find("Label")->gameObject().getComponent<Text>()->setFontStyle(
      FontStyle::Bold);
  wireHudButton(pause, hud, &ExploreUI::Pause);
  Button& journal =
      TextButton(main, "JournalButton", "Quests",
                 TopLeft(kFirstButtonX + kButtonStep, kMargin, 180, kTouchTarget), kHudCard, kText);
  wireHudButton(journal, hud, &ExploreUI::ShowJournal);
}

// Rows count from 0 at the top and are 120 apart, so row 2 starts at 130 + 240 = 370.
Button& Row(Transform& body, const char* name, const char* label, int row, Color color, Color textColor) {
  return TextButton(body, name, label,
                    TopLeft(kRowX, 130 + kRowStep * static_cast<float>(row), kRowWidth, kRowHeight), color,
                    textColor);
}

void BuildPausePanel(Transform& root, ExploreUI& hud) {
  // The height is 130 + 4 * 120 + 40 = 650, enough for three full rows and the shared switch row.
  // The message is empty because the first row starts at 130, inside the strip that the dialog
  // keeps for it.
  GameObject& panel = buildHudDialog(root, "PausePanel", "Paused", "", {kBodyWidth, 130 + 4 * kRowStep + 40});
  Transform& body = hudDialogBody(panel);
  Button& resume = Row(body, "ResumeBtn", "Resume", 0, kPrimary, kPrimaryText);
  wireHudButton(Row(body, "RestartBtn", "Restart", 1, kSecondary, kText), hud, &ExploreUI::Restart);
  wireHudButton(Row(body, "HomeBtn", "Home", 2, kSecondary, kText), hud, &ExploreUI::BackGameScene);
  // Each switch is (500 - 24) / 2 = 238 wide; the second starts at 392 and ends at 630, flush with
  // the rows above.
  const float half = (kRowWidth - 24) * 0.5f;
  const float y = 130 + kRowStep * 3;
  Button& music = TextButton(body, "MusicBtn", "", TopLeft(kRowX, y, half, kRowHeight), kSecondary, kText);
  hud.musicStateLbl = music.gameObject().transform().find("Label")->gameObject().getComponent<Text>();
  wireHudButton(music, hud, &ExploreUI::ToggleMusic);
  Button& sound =
      TextButton(body, "SoundBtn", "", TopLeft(kRowX + half + 24, y, half, kRowHeight), kSecondary, kText);
  hud.soundStateLbl = sound.gameObject().transform().find("Label")->gameObject().getComponent<Text>();
  wireHudButton(sound, hud, &ExploreUI::ToggleSound);
  // Resume is wired here and not with the other rows, because wireDialogClose already adds its
  // press handler and a second one would call Resume twice.
  wireDialogClose(panel, resume, hud, &ExploreUI::Resume);
  hud.PausePanel = &panel;
}

}  // namespace

void buildPauseScreen(Transform& mainPanel, Transform& root, ExploreUI& hud) {
  BuildCornerButtons(mainPanel, hud);
  BuildPausePanel(root, hud);
}

}  // namespace dogsim
