#pragma once

#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector2.h"

namespace dogsim {

class AudioClip;
class PuzzlePiece;
class RawImage;
class Text;
struct Texture2D;

namespace puzzle {
class AudioManager;
}

/// The picture puzzle itself. At start it loads the chosen picture, cuts it
/// into pieces on a grid of rows and columns over its own rectangle and
/// shuffles them. Dragging a piece onto another swaps the two and counts an
/// attempt. The time limit runs on game time, so a paused game stops it.
/// The board tells the screen once when every piece is home (`onSolved`)
/// or when the time runs out first (`onTimeUp`).
class PuzzleBoard : public Behaviour {
 public:
  enum class State { Playing, Solved, TimeUp };

  static constexpr int kMaxSide = 8;
  static constexpr float kDefaultTimeLimit = 120.0f;

  // Set by the scene.
  int rows = 3;
  int columns = 3;
  /// Seconds of game time to solve the puzzle in.
  float timeLimit = kDefaultTimeLimit;
  /// The gap between neighbouring pieces, in canvas units.
  float pieceSpacing = 6.0f;
  /// Shows the whole picture for a peek.
  Ref<RawImage> peekImage;
  Ref<Text> timerText;
  Ref<Text> attemptsText;
  Ref<puzzle::AudioManager> soundPlayer;
  std::shared_ptr<AudioClip> swapClip;

  Event<> onSolved;
  Event<> onTimeUp;

  void Start() override;
  void Update() override;

  /// Shuffles the pieces again and restarts the clock and the attempts.
  void ResetBoard();
  /// Swaps the pieces in two different cells and counts an attempt; false,
  /// with nothing changed, when the board takes no moves or a cell is not on it.
  bool SwapCells(int first, int second);
  /// A dragged piece let go at a screen position: over another piece the
  /// two swap; anywhere else the piece goes back to its cell.
  void DropPiece(PuzzlePiece& piece, Vector2 screenPosition);

  /// The cell under a screen position, or -1 off the board.
  int CellAt(Vector2 screenPosition);
  /// The home cell of the piece that is in `cell` now, or -1.
  int PieceHomeIn(int cell) const;
  int cellCount() const { return static_cast<int>(cells_.size()); }
  /// Playing, with pieces on the board and the game's time running.
  bool acceptsMoves() const;
  State state() const { return state_; }
  float timeLeft() const { return timeLeft_; }
  int attempts() const { return attempts_; }

 private:
  void CheckGrid();
  void CheckTimeLimit();
  std::shared_ptr<Texture2D> LoadPicture() const;
  void CutPieces(const std::shared_ptr<Texture2D>& picture);
  void Shuffle();
  void PlaceInCell(PuzzlePiece& piece, int cell);
  bool IsSolved() const;
  void ShowTimer();
  void ShowAttempts();

  /// The piece in each cell, cells row by row from the top left.
  std::vector<Ref<PuzzlePiece>> cells_;
  State state_ = State::Playing;
  float timeLeft_ = 0.0f;
  int attempts_ = 0;
};

}  // namespace dogsim
