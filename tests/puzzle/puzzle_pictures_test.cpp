/*
 * Checks the painted puzzle pictures, then draws the puzzle screens for a look at the result. The
 * first test paints the pictures and compares the nine cells of each with one another by mean
 * colour difference. The others run on a render fixture, are skipped without a display, and step
 * through the menu, settings, play, pause, peek, solved and time-up screens, handing their frames
 * to keep.
 */
#include "content/puzzle/puzzle_pictures.h"

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/engine/resources.h"
#include "platform/engine/texture.h"
#include "platform/render/render_fixture.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/puzzle_board.h"
#include "puzzle/puzzle_fixture.h"
#include "puzzle/puzzle_prefs.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

/// The mean absolute difference of two same-sized cells of a picture, 0..255.
double CellDifference(const Texture2D& picture, int first, int second, int side) {
  // Taken from the width and used for the height too, so the picture has to be square. Pixels left
  // over by the division are ignored: a side of 100 cut in three gives cells of 33 and leaves out
  // the last row and column.
  const int cell = picture.width / side;
  double sum = 0.0;
  for (int y = 0; y < cell; ++y) {
    for (int x = 0; x < cell; ++x) {
      const auto at = [&](int index) {
        // The remainder gives the cell's column and the quotient its row. In a picture 300 wide
        // with side 3, cell 5 starts at pixel (200, 100), which is byte (100 * 300 + 200) * 4 =
        // 120800.
        const int px = (index % side) * cell + x;
        const int py = (index / side) * cell + y;
        return static_cast<std::size_t>(py * picture.width + px) * 4;
      };
      // Compares red, green and blue and leaves out alpha, which is why the sum is divided by
      // three values a pixel.
      for (int c = 0; c < 3; ++c) {
        sum += std::abs(static_cast<int>(picture.rgba[at(first) + static_cast<std::size_t>(c)]) -
                        static_cast<int>(picture.rgba[at(second) + static_cast<std::size_t>(c)]));
      }
    }
  }
  return sum / (cell * cell * 3);
}

TEST(PuzzlePicturesTest, SixSquarePicturesWhoseNinePiecesAllDiffer) {
  TestEngine t;
  paintPuzzlePictures();
  // Two names that led to the same texture would leave this set smaller than the list of pictures.
  std::set<const Texture2D*> seen;
  for (const PuzzlePicture& picture : kPuzzlePictures) {
    auto texture = Resources::LoadAsset<Texture2D>(PuzzlePrefs::PicturePath(picture.name));
    ASSERT_NE(texture, nullptr) << picture.title;
    EXPECT_TRUE(PuzzlePrefs::IsShippedPicture(picture.name));
    EXPECT_EQ(texture->width, texture->height) << picture.title;
    EXPECT_EQ(texture->rgba.size(), static_cast<std::size_t>(texture->width * texture->height * 4));
    seen.insert(texture.get());
    // Takes each of the 36 pairs once. If two pieces looked alike, a player could not tell which
    // belongs where.
    for (int a = 0; a < 9; ++a) {
      for (int b = a + 1; b < 9; ++b) {
        EXPECT_GT(CellDifference(*texture, a, b, 3), 4.0)
            << picture.title << ": pieces " << a << " and " << b;
      }
    }
  }
  EXPECT_EQ(seen.size(), kPuzzlePictures.size());
}

constexpr int kShotWidth = 1280;
constexpr int kShotHeight = 720;

/// The puzzle screens drawn at the size a player sees them, kept for a
/// person to look at when DOGSIM_TEST_PICTURES names a folder.
class PuzzleScreensPictureTest : public RenderFixture {
 protected:
  PuzzleScreensPictureTest() : RenderFixture(false, kShotWidth, kShotHeight) {
    // Without a display the engine is left alone here, and the tests skip before they load a
    // scene.
    if (available()) registerContent(engine());
  }

  Texture2D show(std::string_view scene) {
    engine().scenes().loadScene(scene);
    testEngine().frames(3);
    return drawFrame();
  }
};

TEST_F(PuzzleScreensPictureTest, TheMenuTheBoardInPlayAndTheSolvedPuzzle) {
  if (!available()) GTEST_SKIP() << "no display";
  UiDriver ui(engine());
  const Texture2D menu = show("PuzzleMenu");
  keep(menu, "puzzle_menu");
  ASSERT_TRUE(ui.click("SettingsButton"));
  keep(drawFrame(), "puzzle_settings");
  const Texture2D board = show("PuzzleGame");
  keep(board, "puzzle_board");
  ASSERT_TRUE(ui.click("PauseButton"));
  keep(drawFrame(), "puzzle_paused");
  ASSERT_TRUE(ui.click("PausePeekButton"));
  keep(drawFrame(), "puzzle_peek");
  // Closed before the drags, which go through the screen and would land on whatever covers the
  // board.
  ASSERT_TRUE(ui.click("HidePeekButton"));
  PuzzleBoard* puzzle = GameObject::findObjectOfType<PuzzleBoard>();
  ASSERT_NE(puzzle, nullptr);
  ui.drag(CellCentre(*puzzle, 0), CellCentre(*puzzle, 4));
  testEngine().frames(1);
  keep(drawFrame(), "puzzle_board_after_a_swap");
  // Works from any order, so the swap above needs no undoing. Had that swap happened to finish the
  // puzzle, no drag would be made and the state would still be Solved.
  SolveByDrags(testEngine(), ui, *puzzle);
  ASSERT_EQ(puzzle->state(), PuzzleBoard::State::Solved);
  testEngine().frames(2);
  const Texture2D solved = drawFrame();
  keep(solved, "puzzle_solved");
  EXPECT_GT(colorDistance(pixel(solved, kShotWidth / 2, kShotHeight / 2),
                          pixel(board, kShotWidth / 2, kShotHeight / 2)),
            0.05f)
      << "the solved notice covers the board";
}

TEST_F(PuzzleScreensPictureTest, TheTimeUpNotice) {
  if (!available()) GTEST_SKIP() << "no display";
  const Texture2D board = show("PuzzleGame");
  // A short limit, so the test does not draw two and a half minutes of frames.
  PuzzleBoard* puzzle = GameObject::findObjectOfType<PuzzleBoard>();
  ASSERT_NE(puzzle, nullptr);
  puzzle->timeLimit = 2.0f;
  // The clock started with the old limit when the scene opened, so the new one needs a fresh deal
  // to count. The 2.5 seconds run next then go past it.
  puzzle->ResetBoard();
  testEngine().seconds(2.5f, 0.25f);
  const Texture2D timeUp = drawFrame();
  keep(timeUp, "puzzle_time_up");
  EXPECT_NE(UiDriver::findActive("FailedPanel"), nullptr);
  // An active panel need not have been drawn, so the pixel at the centre must have changed from
  // the board's as well.
  EXPECT_GT(colorDistance(pixel(timeUp, kShotWidth / 2, kShotHeight / 2),
                          pixel(board, kShotWidth / 2, kShotHeight / 2)),
            0.05f);
}

}  // namespace
}  // namespace dogsim::test
