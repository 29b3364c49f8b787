#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "platform/engine/vector2.h"
#include "puzzle/puzzle_board.h"
#include "puzzle/ui_drag_menu.h"
#include "puzzle/ui_puzzle_game.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {

/// The centre of a cell of the board on screen.
Vector2 CellCentre(PuzzleBoard& board, int cell);
/// Puts every piece home by dragging, one drag for each piece out of place;
/// returns the drags made.
int SolveByDrags(TestEngine& engine, UiDriver& ui, PuzzleBoard& board);

/// The game's puzzle scenes with small plain pictures in place of the
/// painted ones (painting them takes long in a sanitised build). The board
/// is played through the event system, as a player drags the pieces.
class PuzzleTest : public ::testing::Test {
 protected:
  PuzzleTest();

  /// Loads the scene and runs its first frames.
  void open(std::string_view scene);
  PuzzleBoard& board();
  UIPuzzleGame& game();
  UIDragMenu& menu();
  /// The active object of that name; fails the test when there is none.
  GameObject& shown(std::string_view name);
  bool isShown(std::string_view name);

  Vector2 cellCentre(int cell);
  /// Drags the piece in one cell and lets it go over another.
  void dragCell(int from, int to);
  /// Puts every piece home, one drag for each piece out of place; returns the drags made.
  int solveByDrags();

  TestEngine t;
  UiDriver ui{t.engine()};
};

}  // namespace dogsim::test
