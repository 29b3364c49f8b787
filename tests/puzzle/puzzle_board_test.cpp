/*
 * Plays PuzzleBoard through drags, button clicks and simulated time, and checks how it moves
 * between playing, paused, solved and time up. PuzzleBoardTest opens the PuzzleGame scene and
 * counts the board's notices, while PieceHomeIn tells which piece a cell holds. Direct SwapCells
 * calls are used where the board has to refuse a move. Further tests add a second board to the
 * same scene and check that a grid or time limit that cannot be played is replaced.
 */
#include "puzzle/puzzle_board.h"

#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "puzzle/puzzle_fixture.h"
#include "puzzle/puzzle_piece.h"

namespace dogsim::test {
namespace {

class PuzzleBoardTest : public PuzzleTest {
 protected:
  // The board comes with the scene, so the listeners are added after it is open. Counting the
  // notices catches one sent twice, which a look at the state alone would miss.
  void SetUp() override {
    open("PuzzleGame");
    board().onSolved.add([this] { ++solvedNotices; });
    board().onTimeUp.add([this] { ++timeUpNotices; });
  }

  /// A cell whose piece is not home, and the cell that piece belongs in.
  std::pair<int, int> misplaced() {
    // PieceHomeIn gives the home cell of the piece now lying in a cell. If cell 0 holds the piece
    // of cell 4, the pair is {0, 4}, and swapping those two cells brings that piece home.
    for (int cell = 0; cell < board().cellCount(); ++cell) {
      if (board().PieceHomeIn(cell) != cell) return {cell, board().PieceHomeIn(cell)};
    }
    // Records the failure without leaving the function, so a pair still has to be returned.
    ADD_FAILURE() << "every piece is home";
    return {0, 0};
  }

  std::string shownText(std::string_view name) { return shown(name).getComponent<Text>()->text(); }

  int solvedNotices = 0;
  int timeUpNotices = 0;
};

TEST_F(PuzzleBoardTest, StartsAsAShuffledThreeByThreeCutFromTheChosenPicture) {
  ASSERT_EQ(board().cellCount(), 9);
  EXPECT_EQ(board().state(), PuzzleBoard::State::Playing);
  int home = 0;
  for (PuzzlePiece* piece : board().gameObject().getComponentsInChildren<PuzzlePiece>()) {
    // Cells count row by row, so home cell 5 is row 1, column 2. Its cut must start at x = 2/3 and
    // end at y = 1 - 1/3 = 2/3, because texture y grows upwards while rows count downwards.
    const Rect uv = piece->getComponent<RawImage>()->uvRect();
    const int row = piece->homeCell / 3;
    const int column = piece->homeCell % 3;
    EXPECT_NEAR(uv.x, static_cast<float>(column) / 3.0f, 1e-5f);
    EXPECT_NEAR(uv.yMax(), 1.0f - static_cast<float>(row) / 3.0f, 1e-5f)
        << "the first row is the picture's top";
    home += piece->isHome() ? 1 : 0;
  }
  // A deal may leave some pieces home, but with all nine there would be nothing to solve.
  EXPECT_LT(home, 9);
  EXPECT_EQ(shownText("AttemptsText"), "Attempts: 0");
  EXPECT_EQ(shownText("TimerText"), "02:30");
}

TEST_F(PuzzleBoardTest, AScriptedSolveBySwapsReachesGameFinished) {
  const int drags = solveByDrags();
  EXPECT_EQ(board().state(), PuzzleBoard::State::Solved);
  EXPECT_EQ(board().attempts(), drags);
  EXPECT_EQ(solvedNotices, 1);
  EXPECT_TRUE(isShown("SuccessPanel"));
  EXPECT_TRUE(isShown("FireWorks"));
  EXPECT_FALSE(isShown("FailedPanel"));

  // A solved board takes no more moves and its clock stands still.
  const float left = board().timeLeft();
  ui.drag(cellCentre(0), cellCentre(1));
  // Longer than the 150-second limit, so a clock that still ran would send a time-up notice.
  t.seconds(200.0f, 0.5f);
  EXPECT_EQ(board().PieceHomeIn(0), 0);
  EXPECT_EQ(board().attempts(), drags);
  EXPECT_EQ(board().timeLeft(), left);
  EXPECT_EQ(timeUpNotices, 0);
}

TEST_F(PuzzleBoardTest, TheTimeLimitReachesGameFailedOnceAndARestartDealsAgain) {
  // Makes one attempt first, so that the return to zero after the restart proves something.
  dragCell(misplaced().first, misplaced().second);
  // Leaves about one of the 150 seconds. The 1.5 seconds run next go past the end, where the
  // display must stop at 00:00.
  t.seconds(149.0f, 0.25f);
  EXPECT_FALSE(isShown("FailedPanel"));
  EXPECT_EQ(shownText("TimerText"), "00:01");
  t.seconds(1.5f, 0.25f);
  EXPECT_EQ(board().state(), PuzzleBoard::State::TimeUp);
  EXPECT_EQ(timeUpNotices, 1);
  EXPECT_TRUE(isShown("FailedPanel"));
  EXPECT_EQ(shownText("TimerText"), "00:00");
  EXPECT_FALSE(board().SwapCells(0, 1)) << "time is up";

  ASSERT_TRUE(ui.click("TryAgainButton"));
  EXPECT_FALSE(isShown("FailedPanel"));
  EXPECT_EQ(board().state(), PuzzleBoard::State::Playing);
  EXPECT_EQ(board().attempts(), 0);
  EXPECT_FLOAT_EQ(board().timeLeft(), 150.0f);
  // The new round still has about 140 seconds left, so the count must stay at the one notice of
  // the first round.
  t.seconds(10.0f, 0.25f);
  EXPECT_EQ(timeUpNotices, 1);
}

TEST_F(PuzzleBoardTest, PausingStopsTheClockAndTheBoard) {
  t.seconds(5.0f, 0.25f);
  const float running = board().timeLeft();
  EXPECT_NEAR(running, 145.0f, 0.3f);
  ASSERT_TRUE(ui.click("PauseButton"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Twice the whole limit, so a clock that ignored the time scale of zero would run out.
  t.seconds(300.0f, 0.5f);
  EXPECT_EQ(board().timeLeft(), running);
  EXPECT_EQ(timeUpNotices, 0);
  // Called directly as well as dragged below, because the board itself has to refuse and not just
  // the panel that covers it.
  EXPECT_FALSE(board().SwapCells(0, 1)) << "a paused game takes no moves";

  // The pause panel lies over the board, so a drag there moves no piece.
  const auto [from, to] = misplaced();
  ui.drag(cellCentre(from), cellCentre(to));
  EXPECT_EQ(board().attempts(), 0);

  ASSERT_TRUE(ui.click("ResumeButton"));
  t.seconds(1.0f, 0.25f);
  EXPECT_NEAR(board().timeLeft(), running - 1.0f, 0.3f);
}

TEST_F(PuzzleBoardTest, DroppingAPieceSwapsItOnlyWithAnotherPiece) {
  const auto [from, to] = misplaced();
  const int moved = board().PieceHomeIn(from);
  const int other = board().PieceHomeIn(to);

  // Ends four units from where it began, still inside the same cell, which must not count as a
  // move.
  ui.drag(cellCentre(from), cellCentre(from) + Vector2{4.0f, 4.0f});
  EXPECT_EQ(board().attempts(), 0) << "let go over its own cell";
  ui.drag(cellCentre(from), {5.0f, 5.0f});
  EXPECT_EQ(board().attempts(), 0) << "let go off the board";
  EXPECT_EQ(board().PieceHomeIn(from), moved);

  // The two pieces trade places and no others shift, so both cells are checked against what they
  // held before.
  dragCell(from, to);
  EXPECT_EQ(board().PieceHomeIn(to), moved);
  EXPECT_EQ(board().PieceHomeIn(from), other);
  EXPECT_EQ(board().attempts(), 1);
  EXPECT_EQ(shownText("AttemptsText"), "Attempts: 1");
  // Every piece sits in its cell again, the dragged one too.
  for (PuzzlePiece* piece : board().gameObject().getComponentsInChildren<PuzzlePiece>()) {
    // The board's order can be right while a piece is still drawn where it was let go, so the
    // position on screen is checked as well, to within one pixel.
    const Vector2 centre = RectTransform::of(piece->gameObject()).screenRect().center();
    EXPECT_NEAR(centre.x, cellCentre(piece->cell).x, 1.0f);
    EXPECT_NEAR(centre.y, cellCentre(piece->cell).y, 1.0f);
  }
}

// Pairs the grid asked for with the one the board should settle on, and says whether a warning is
// expected in the log.
struct GridCase {
  int rows;
  int columns;
  int playedRows;
  int playedColumns;
  bool warned;
};

// Without this, GoogleTest would print the raw bytes of the struct as the parameter.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.rows << " x " << c.columns; }

// Leaves out the listeners of PuzzleBoardTest, as the test works on a second board of its own.
class PuzzleGridTest : public PuzzleTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PuzzleGridTest, AGridThatCannotBePlayedIsReplacedAndEveryDealIsAPuzzle) {
  open("PuzzleGame");
  const GridCase& c = GetParam();
  GameObject* object = GameObject::create("SecondBoard", &UiDriver::findActive("Canvas")->transform());
  RectTransform::of(*object).setSizeDelta({400.0f, 400.0f});
  auto* second = object->addComponent<PuzzleBoard>();
  // Set after the component is added but before the frame runs, so the board finds the size when
  // it starts.
  second->rows = c.rows;
  second->columns = c.columns;
  t.frames(1);
  EXPECT_EQ(second->rows, c.playedRows);
  EXPECT_EQ(second->columns, c.playedColumns);
  EXPECT_EQ(second->cellCount(), c.playedRows * c.playedColumns);
  EXPECT_EQ(t.log().containsFragment("cannot be played"), c.warned);
  // One lucky shuffle would prove little. Two pieces have just two orders, so on the 1 by 2 board
  // a plain random deal would come out solved about half the time, and twenty deals make that
  // show.
  for (int deal = 0; deal < 20; ++deal) {
    second->ResetBoard();
    int home = 0;
    for (int cell = 0; cell < second->cellCount(); ++cell) home += second->PieceHomeIn(cell) == cell ? 1 : 0;
    EXPECT_LT(home, second->cellCount()) << "deal " << deal;
  }
}

// Each side is expected to be brought into range by itself: 0 by 4 becomes 1 by 4, and 12 by 5
// becomes 8 by 5. A single cell cannot be shuffled, so 1 by 1 is replaced by 3 by 3, and so is -2
// by 0, where neither side is usable.
INSTANTIATE_TEST_SUITE_P(Grids, PuzzleGridTest,
                         ::testing::Values(GridCase{3, 3, 3, 3, false}, GridCase{1, 2, 1, 2, false},
                                           GridCase{1, 1, 3, 3, true}, GridCase{0, 4, 1, 4, true},
                                           GridCase{-2, 0, 3, 3, true}, GridCase{12, 5, 8, 5, true}));

TEST_F(PuzzleTest, ATimeLimitThatCannotBePlayedIsReplaced) {
  open("PuzzleGame");
  // Infinity would pass a plain test for more than zero, and NaN makes any ordered comparison
  // false, so both are tried beside zero and a negative limit.
  for (float limit :
       {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    GameObject* object = GameObject::create("SecondBoard", &UiDriver::findActive("Canvas")->transform());
    auto* second = object->addComponent<PuzzleBoard>();
    second->timeLimit = limit;
    t.frames(1);
    EXPECT_EQ(second->timeLimit, PuzzleBoard::kDefaultTimeLimit) << limit;
    EXPECT_EQ(second->state(), PuzzleBoard::State::Playing) << limit;
    // Shows that the clock was started from the replaced limit and not from the one set above.
    EXPECT_GT(second->timeLeft(), 100.0f) << limit;
  }
  EXPECT_TRUE(t.log().containsFragment("cannot be played"));
}

}  // namespace
}  // namespace dogsim::test
