/*
 * Sets up the puzzle scenes for tests: small generated pictures are stored under the game's
 * picture paths, the content is registered, and helpers open a scene and find its live objects.
 * Free functions turn a cell index into a screen point and solve a board by dragging between such
 * points. A scene has to be open before the lookups are used.
 */
#include "puzzle/puzzle_fixture.h"

#include <memory>
#include <string>

#include "content/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/texture.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/puzzle_prefs.h"

namespace dogsim::test {
namespace {

// Divides evenly by three, so a piece of a 3 by 3 board covers 2 by 2 whole pixels.
constexpr int kTestPictureSize = 6;

/// A picture whose every pixel differs from the others, so every piece differs too.
std::shared_ptr<Texture2D> TestPicture(int seed) {
  auto picture = std::make_shared<Texture2D>();
  picture->width = kTestPictureSize;
  picture->height = kTestPictureSize;
  for (int i = 0; i < kTestPictureSize * kTestPictureSize; ++i) {
    // Red climbs by 7 a pixel to 35 * 7 = 245, which still fits a byte, so no value repeats. Green
    // tells the pictures apart and reaches 240 for seed 6.
    picture->rgba.insert(picture->rgba.end(),
                         {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(seed * 40), 128, 255});
  }
  return picture;
}

}  // namespace

PuzzleTest::PuzzleTest() {
  for (int i = 1; i <= 6; ++i) {
    const std::string name = std::to_string(i);
    t.engine().resources().add<Texture2D>(PuzzlePrefs::PicturePath(name), TestPicture(i));
  }
  registerContent(t.engine());
}

void PuzzleTest::open(std::string_view scene) {
  t.engine().scenes().loadScene(scene);
  t.frames(2);
}

PuzzleBoard& PuzzleTest::board() {
  auto* found = GameObject::findObjectOfType<PuzzleBoard>();
  // Records a failure but does not leave the function, so call this with a scene open that holds a
  // board.
  EXPECT_NE(found, nullptr);
  return *found;
}

UIPuzzleGame& PuzzleTest::game() {
  auto* found = GameObject::findObjectOfType<UIPuzzleGame>();
  EXPECT_NE(found, nullptr);
  return *found;
}

UIDragMenu& PuzzleTest::menu() {
  auto* found = GameObject::findObjectOfType<UIDragMenu>();
  EXPECT_NE(found, nullptr);
  return *found;
}

GameObject& PuzzleTest::shown(std::string_view name) {
  GameObject* found = UiDriver::findActive(name);
  EXPECT_NE(found, nullptr) << name << " is not shown";
  return *found;
}

bool PuzzleTest::isShown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }

// Rows count from the top while screen y grows upwards, so the row's share is taken off yMax. On a
// 3 by 3 board 300 units square at the origin, cell 5 is row 1, column 2: x = 300 * 2.5 / 3 = 250
// and y = 300 - 300 * 1.5 / 3 = 150.
Vector2 CellCentre(PuzzleBoard& board, int cell) {
  const Rect area = RectTransform::of(board.gameObject()).screenRect();
  const int row = cell / board.columns;
  const float x = (static_cast<float>(cell % board.columns) + 0.5f) / static_cast<float>(board.columns);
  const float y = (static_cast<float>(row) + 0.5f) / static_cast<float>(board.rows);
  return {area.x + area.width * x, area.yMax() - area.height * y};
}

int SolveByDrags(TestEngine& engine, UiDriver& ui, PuzzleBoard& board) {
  int drags = 0;
  for (int cell = 0; cell < board.cellCount(); ++cell) {
    if (board.PieceHomeIn(cell) == cell) continue;
    // Cells before this one are already right, so the wanted piece must lie further on. With
    // pieces 2, 0, 1 in three cells, the first drag gives 0, 2, 1 and the second 0, 1, 2.
    int holder = cell + 1;
    while (holder < board.cellCount() && board.PieceHomeIn(holder) != cell) ++holder;
    // Reached when an earlier drag did not take and the piece sits in a cell already passed.
    // Stopping here avoids dragging from a cell that does not exist.
    if (holder == board.cellCount()) {
      ADD_FAILURE() << "no cell holds the piece of cell " << cell;
      return drags;
    }
    ui.drag(CellCentre(board, holder), CellCentre(board, cell));
    engine.frames(1);
    ++drags;
  }
  return drags;
}

Vector2 PuzzleTest::cellCentre(int cell) { return CellCentre(board(), cell); }

void PuzzleTest::dragCell(int from, int to) {
  ui.drag(cellCentre(from), cellCentre(to));
  t.frames(1);
}

int PuzzleTest::solveByDrags() { return SolveByDrags(t, ui, board()); }

}  // namespace dogsim::test
