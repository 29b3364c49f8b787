/*
 * Assembles the picture puzzle's screen and connects its three working parts: the board, the
 * UIPuzzleGame that runs the panels, and the sound player. The sound player and the game are
 * created before the widgets, because the board takes the player and the button handlers are bound
 * to the game. Each helper builds one part of the screen and stores the pointers to what must
 * change later in the board or the game. Control flows from buttons to game methods, and from the
 * board's solved and time-up events to the game.
 */
#include <string>

#include "content/puzzle/puzzle_icons.h"
#include "content/puzzle/puzzle_pictures.h"
#include "content/puzzle/puzzle_promotions.h"
#include "content/puzzle/puzzle_scenes.h"
#include "content/puzzle/puzzle_sounds.h"
#include "content/puzzle/puzzle_ui.h"
#include "content/world/home_stage.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "puzzle/audio_manager.h"
#include "puzzle/puzzle_board.h"
#include "puzzle/ui_puzzle_game.h"

namespace dogsim {

using namespace care_ui;
using namespace puzzle_ui;

namespace {

constexpr float kBoardFrame = 20.0f;
// The board spans x 530 to 1390, which leaves room for the texts on its left and the button column
// from 1492 on its right.
const Place kBoardPlace = TopLeft(530.0f, 60.0f, 860.0f, 860.0f);
constexpr float kSideColumn = 1492.0f;
constexpr Vector2 kButton{360.0f, kTouchTarget};

// Creates separate sources for music and effects, so each can be switched without the other. The
// effects source gets no clip here, while the music source gets its tune at once.
puzzle::AudioManager& SoundPlayer() {
  GameObject* owner = GameObject::create("PuzzleAudioManager");
  auto* player = owner->addComponent<puzzle::AudioManager>();
  player->_musicPlaybackSource = &ChildSource(*owner, "Music", puzzleMusic());
  player->_sfxPlaybackSource = &ChildSource(*owner, "Sound", nullptr);
  return *player;
}

PuzzleBoard& Board(Transform& root, puzzle::AudioManager& sound) {
  GameObject& frame = Node(root, "BoardFrame", kBoardPlace);
  Card(frame, kPanel);
  GameObject& area = FullScreen(frame.transform(), "PuzzleBoard");
  // The insets leave 820 by 814 of the 860 square frame; the extra 6 is taken from the height
  // alone.
  RectTransform::of(area).stretch({kBoardFrame, kBoardFrame + 6.0f}, {-kBoardFrame, -kBoardFrame});
  PuzzleBoard* board = area.addComponent<PuzzleBoard>();
  // Three by three makes nine pieces.
  board->rows = 3;
  board->columns = 3;
  board->timeLimit = 150.0f;
  board->soundPlayer = &sound;
  board->swapClip = puzzleSwapClip();
  return *board;
}

// Fills the column left of the board with texts and the one right of it with buttons. The timer
// and attempts labels start empty and are handed to the board, which holds the pointers.
void SideColumns(Transform& root, PuzzleBoard& board, UIPuzzleGame& game) {
  Label(root, "Title", "Picture Puzzle", TopLeft(kMargin, 60.0f, 440.0f, 72.0f), kHeadingSize, kText,
        TextAnchor::MiddleLeft);
  Label(root, "TimeCaption", "Time left", TopLeft(kMargin, 170.0f, 440.0f, 40.0f), kBodySize, kTextSecondary,
        TextAnchor::MiddleLeft);
  board.timerText = &Label(root, "TimerText", "", TopLeft(kMargin, 212.0f, 440.0f, 80.0f), kTitleSize, kCoin,
                           TextAnchor::MiddleLeft);
  board.attemptsText = &Label(root, "AttemptsText", "", TopLeft(kMargin, 316.0f, 440.0f, 48.0f), kBodySize,
                              kText, TextAnchor::MiddleLeft);
  Label(root, "Hint", "Drag a piece onto another to swap them", TopLeft(kMargin, 400.0f, 440.0f, 120.0f),
        kCaptionSize, kTextSecondary, TextAnchor::UpperLeft)
      .setHorizontalOverflow(HorizontalWrapMode::Wrap);
  OnPress(TextButton(root, "PauseButton", "Pause", TopLeft(kSideColumn, 60.0f, kButton.x, kButton.y),
                     kSecondary, kText),
          game, &UIPuzzleGame::PauseGame);
  OnPress(TextButton(root, "PeekButton", "Peek", TopLeft(kSideColumn, 180.0f, kButton.x, kButton.y), kPrimary,
                     kPrimaryText),
          game, &UIPuzzleGame::ShowPeek);
}

// Shows the whole picture in exactly the board's place, so it can be compared with the pieces. The
// image starts without a picture, and the board keeps the pointer to it.
void PeekPanel(Transform& root, PuzzleBoard& board, UIPuzzleGame& game) {
  GameObject& panel = Overlay(root, "PeekPanel");
  board.peekImage = &FramedPicture(panel.transform(), "WholePicture", kBoardPlace, nullptr);
  Label(panel.transform(), "PeekCaption", "The whole picture", TopLeft(kMargin, 560.0f, 440.0f, 48.0f),
        kHeadingSize, kText, TextAnchor::MiddleLeft);
  // Sits at the same spot and size as the Peek button, so a player can open and close the picture
  // without moving the pointer.
  OnPress(TextButton(panel.transform(), "HidePeekButton", "Back to puzzle",
                     TopLeft(kSideColumn, 180.0f, kButton.x, kButton.y), kPrimary, kPrimaryText),
          game, &UIPuzzleGame::HidePeek);
  game.PeekPanel = &panel;
}

/// A restart clears the screen's panels and deals the board again.
void Restart(Button& button, UIPuzzleGame& game, PuzzleBoard& board) {
  // Both handlers are needed, since the panels belong to the game and the pieces to the board;
  // with one alone the restart would be half done.
  OnPress(button, game, &UIPuzzleGame::ResetGame);
  OnPress(button, board, &PuzzleBoard::ResetBoard);
}

// Places a button in a centred column, one row every 120 units from y 140. In a body 760 wide the
// left edge is (760 - 520) * 0.5 = 120, and row 3 starts at 500.
Button& StackedButton(GameObject& body, const char* name, const char* label, int row, bool primary) {
  // Read from the size delta, which equals the width just for a body of fixed size; one stretched
  // between anchors would give a wrong offset.
  const float width = RectTransform::of(body).sizeDelta().x;
  return TextButton(
      body.transform(), name, label,
      TopLeft((width - 520.0f) * 0.5f, 140.0f + static_cast<float>(row) * 120.0f, 520.0f, kTouchTarget),
      primary ? kPrimary : kSecondary, primary ? kPrimaryText : kText);
}

/// Music and sound switches of the puzzle's sound player.
void SoundSwitches(GameObject& body, puzzle::AudioManager& sound) {
  Transform& b = body.transform();
  // One row step below the last of the four pause buttons, which starts at 500.
  constexpr float kRow = 620.0f;
  Toggle& music =
      SoundToggle(b, "MusicToggle", TopLeft(92.0f, kRow, kTouchTarget, kTouchTarget), puzzleMusicTiles());
  Label(b, "MusicToggleLabel", "Music", TopLeft(200.0f, kRow, 160.0f, kTouchTarget), kBodySize, kText,
        TextAnchor::MiddleLeft);
  Toggle& effects =
      SoundToggle(b, "SoundToggle", TopLeft(400.0f, kRow, kTouchTarget, kTouchTarget), puzzleSoundTiles());
  Label(b, "SoundToggleLabel", "Sound", TopLeft(508.0f, kRow, 160.0f, kTouchTarget), kBodySize, kText,
        TextAnchor::MiddleLeft);
  // The handler outlives this function, so it holds a Ref and tests it before use; the new toggle
  // state is passed straight on.
  music.onValueChanged().add([ref = Ref<puzzle::AudioManager>(&sound)](bool on) {
    if (puzzle::AudioManager* s = ref.get()) s->ToggleMusic(on);
  });
  effects.onValueChanged().add([ref = Ref<puzzle::AudioManager>(&sound)](bool on) {
    if (puzzle::AudioManager* s = ref.get()) s->ToggleSFX(on);
  });
}

// Uses rows 0 to 3 for the buttons and the space under them for the sound switches, so a fifth
// button would land on the switches at 620.
void PausePanel(Transform& root, PuzzleBoard& board, UIPuzzleGame& game, puzzle::AudioManager& sound) {
  GameObject& panel = Overlay(root, "PausePanel");
  GameObject& body = PanelBody(panel, {760.0f, 780.0f}, "Paused");
  SoundSwitches(body, sound);
  OnPress(StackedButton(body, "ResumeButton", "Resume", 0, true), game, &UIPuzzleGame::ResumeGame);
  OnPress(StackedButton(body, "PausePeekButton", "Peek", 1, false), game, &UIPuzzleGame::ShowPeek);
  Restart(StackedButton(body, "RestartButton", "Restart", 2, false), game, board);
  OnPress(StackedButton(body, "MenuButton", "Menu", 3, false), game, &UIPuzzleGame::ExitGame);
  game.PausePanel = &panel;
}

void FailedPanel(Transform& root, PuzzleBoard& board, UIPuzzleGame& game) {
  GameObject& panel = Overlay(root, "FailedPanel");
  GameObject& body = PanelBody(panel, {760.0f, 560.0f}, "Time's up!");
  Label(body.transform(), "FailedText", "The clock ran out before the picture was whole.",
        TopLeft(kMargin, 120.0f, 664.0f, 80.0f), kBodySize, kTextSecondary)
      .setHorizontalOverflow(HorizontalWrapMode::Wrap);
  // Rows start at 1 because the message takes y 120 to 200 and would collide with row 0 at 140.
  // Row 1 starts at 260.
  Restart(StackedButton(body, "TryAgainButton", "Try again", 1, true), game, board);
  OnPress(StackedButton(body, "FailedMenuButton", "Menu", 2, false), game, &UIPuzzleGame::ExitGame);
  game.FailedPanel = &panel;
}

// Combines the win message with a promotion for another game. The promoted game's icon and name
// are left blank here and handed to the game object, so they can be filled in when a promotion is
// chosen.
void SuccessPanel(Transform& root, UIPuzzleGame& game) {
  GameObject& panel = Overlay(root, "SuccessPanel");
  GameObject& body = PanelBody(panel, {1000.0f, 800.0f}, "Solved!");
  Transform& b = body.transform();
  Label(b, "SuccessText", "Well done! The picture is whole again.", TopLeft(kMargin, 116.0f, 904.0f, 48.0f),
        kBodySize, kText);
  Label(b, "PromotionCaption", "Try another game of ours", TopLeft(kMargin, 196.0f, 904.0f, 40.0f),
        kCaptionSize, kTextSecondary);
  GameObject& icon = Node(b, "GameIconImage", TopLeft(400.0f, 248.0f, 200.0f, 200.0f));
  game.GameIconImage = &Fill(icon, Color::white(), false);
  // Keeps icons that are not square from being stretched to the 200 by 200 box.
  game.GameIconImage->setPreserveAspect(true);
  game.GameNameText =
      &Label(b, "GameNameText", "", TopLeft(kMargin, 464.0f, 904.0f, 64.0f), kHeadingSize, kCoin);
  // The two buttons are centred as a pair: 148 + 340 + 24 + 340 + 148 = 1000, the body's width.
  OnPress(TextButton(b, "DownloadButton", "Download", TopLeft(148.0f, 600.0f, 340.0f, kTouchTarget), kPrimary,
                     kPrimaryText),
          game, &UIPuzzleGame::DownLoad);
  OnPress(TextButton(b, "SuccessMenuButton", "Menu", TopLeft(512.0f, 600.0f, 340.0f, kTouchTarget),
                     kSecondary, kText),
          game, &UIPuzzleGame::ExitGame);
  game.SuccessPanel = &panel;
}

void FireWorks(Transform& root, UIPuzzleGame& game) {
  GameObject& show = FullScreen(root, "FireWorks");
  // Positions are the centres of the bursts, measured from the top left corner of the screen.
  const struct {
    Vector2 at;
    float size;
    std::uint32_t colour;
  } bursts[] = {{{220.0f, 180.0f}, 300.0f, 0xFFD54F},
                {{1700.0f, 200.0f}, 320.0f, 0xEF5350},
                {{330.0f, 820.0f}, 260.0f, 0x66BB6A},
                {{1600.0f, 800.0f}, 280.0f, 0x29B6F6},
                {{960.0f, 90.0f}, 180.0f, 0xAB47BC}};
  for (const auto& burst : bursts) {
    // Turns a centre into a top left corner: the first burst, at (220, 180) with size 300, starts
    // at (70, 30). The last one starts at y = 90 - 90 = 0 and just touches the top edge.
    GameObject& spark =
        Node(show.transform(), "Burst",
             TopLeft(burst.at.x - burst.size * 0.5f, burst.at.y - burst.size * 0.5f, burst.size, burst.size));
    Image& image = Fill(spark, Color::white(), false);
    image.setSprite(puzzleBurstSprite(Color::hex(burst.colour)));
  }
  // The parent is switched off as a whole, so activating this one object shows all the bursts
  // together.
  show.setActive(false);
  game.FireWorks = &show;
}

}  // namespace

void buildPuzzleGameScene(Scene&) {
  paintPuzzlePictures();
  Transform& root = buildHomeScreen().transform();
  // Added before the board and the panels, so it darkens the home screen behind them and not the
  // puzzle itself.
  Fill(FullScreen(root, "Shade"), Color{0.0f, 0.0f, 0.0f, 0.45f}, false);
  puzzle::AudioManager& sound = SoundPlayer();
  UIPuzzleGame* game = GameObject::create("UIPuzzleGame")->addComponent<UIPuzzleGame>();
  // The game gets the same two sources that the sound player holds, so the music and sound
  // switches also affect what the game plays through them.
  game->MusicSource = sound._musicPlaybackSource;
  game->SoundSource = sound._sfxPlaybackSource;
  game->victoryClip = puzzleVictoryClip();
  game->GameIcons = puzzleGameIcons();
  game->promotions = puzzlePromotions();
  PuzzleBoard& board = Board(root, sound);
  SideColumns(root, board, *game);
  PeekPanel(root, board, *game);
  PausePanel(root, board, *game, sound);
  FailedPanel(root, board, *game);
  SuccessPanel(root, *game);
  FireWorks(root, *game);
  // The board knows nothing of the game and reports through its events; without these two bindings
  // neither a solved puzzle nor a run-out clock would reach the game.
  Bind(board.onSolved, *game, &UIPuzzleGame::GameFinished);
  Bind(board.onTimeUp, *game, &UIPuzzleGame::GameFailed);
}

}  // namespace dogsim
