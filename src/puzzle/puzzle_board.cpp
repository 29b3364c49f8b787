/*
 * Cuts a picture into a grid of pieces, shuffles them and lets the player swap them back before
 * the time runs out. Start checks the settings, builds the pieces and calls ResetBoard, which
 * shuffles and begins play. DropPiece turns a screen point into a cell with CellAt and hands over
 * to SwapCells, which detects the solved board, while Update counts down. cells_ holds the piece
 * lying in each cell, PlaceInCell keeps the piece's own cell field in step, and state_ lets moves
 * and time run only while Playing.
 */
#include "puzzle/puzzle_board.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/texture.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "puzzle/audio_manager.h"
#include "puzzle/puzzle_piece.h"
#include "puzzle/puzzle_prefs.h"

namespace dogsim {

void PuzzleBoard::Start() {
  CheckGrid();
  CheckTimeLimit();
  std::shared_ptr<Texture2D> picture = LoadPicture();
  if (picture == nullptr) return;
  if (RawImage* peek = peekImage.get()) peek->setTexture(picture);
  CutPieces(picture);
  ResetBoard();
}

// Must run before the pieces are cut: later code divides by rows and columns, and Shuffle ends
// only with at least two cells.
void PuzzleBoard::CheckGrid() {
  const int checkedRows = std::clamp(rows, 1, kMaxSide);
  const int checkedColumns = std::clamp(columns, 1, kMaxSide);
  // One cell has nothing to swap.
  const bool tooSmall = checkedRows * checkedColumns < 2;
  if (checkedRows == rows && checkedColumns == columns && !tooSmall) return;
  Log::warning("[PuzzleBoard] a grid of " + std::to_string(rows) + " x " + std::to_string(columns) +
               " cannot be played; 3 x 3 is used");
  rows = tooSmall ? 3 : checkedRows;
  columns = tooSmall ? 3 : checkedColumns;
}

void PuzzleBoard::CheckTimeLimit() {
  // NaN and infinity are refused too: an endless limit would never run down and could not be
  // turned into whole seconds.
  if (std::isfinite(timeLimit) && timeLimit > 0.0f) return;
  Log::warning("[PuzzleBoard] a time limit of " + std::to_string(timeLimit) + " s cannot be played; " +
               std::to_string(kDefaultTimeLimit) + " s is used");
  timeLimit = kDefaultTimeLimit;
}

std::shared_ptr<Texture2D> PuzzleBoard::LoadPicture() const {
  const std::string path = PuzzlePrefs::PicturePath(PuzzlePrefs::TextureName());
  std::shared_ptr<Texture2D> picture = Resources::LoadAsset<Texture2D>(path);
  if (picture == nullptr || picture->empty()) {
    Log::warning("[PuzzleBoard] no picture at " + path + "; the board stays empty");
    return nullptr;
  }
  return picture;
}

void PuzzleBoard::CutPieces(const std::shared_ptr<Texture2D>& picture) {
  const float width = 1.0f / static_cast<float>(columns);
  const float height = 1.0f / static_cast<float>(rows);
  cells_.clear();
  for (int cell = 0; cell < rows * columns; ++cell) {
    // Cells are numbered row by row from the top left: with 3 columns, cell 5 is row 1, column 2.
    const int row = cell / columns;
    const int column = cell % columns;
    GameObject* object = GameObject::create("Piece" + std::to_string(cell), &transform());
    RawImage* image = object->addComponent<RawImage>();
    image->setTexture(picture);
    // The picture's rows run from the top, its texture coordinates from the bottom.
    image->setUvRect(
        {static_cast<float>(column) * width, 1.0f - static_cast<float>(row + 1) * height, width, height});
    PuzzlePiece* piece = object->addComponent<PuzzlePiece>();
    piece->board = this;
    piece->homeCell = cell;
    cells_.emplace_back(piece);
    PlaceInCell(*piece, cell);
  }
}

void PuzzleBoard::ResetBoard() {
  // Without a picture no pieces were cut; Shuffle's cells_.size() - 1 would wrap around on an
  // empty list.
  if (cells_.empty()) return;
  Shuffle();
  state_ = State::Playing;
  timeLeft_ = timeLimit;
  attempts_ = 0;
  ShowTimer();
  ShowAttempts();
}

void PuzzleBoard::Shuffle() {
  // A shuffle that leaves every piece home is no puzzle; with two or more
  // cells another try soon differs.
  do {
    for (std::size_t i = cells_.size() - 1; i > 0; --i) {
      // The + 1 lets a piece also stay where it is, which an even shuffle needs.
      const auto j = static_cast<std::size_t>(Random::range(0, static_cast<int>(i) + 1));
      std::swap(cells_[i], cells_[j]);
    }
  } while (IsSolved());
  for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
    if (PuzzlePiece* piece = cells_[cell].get()) PlaceInCell(*piece, static_cast<int>(cell));
  }
}

void PuzzleBoard::PlaceInCell(PuzzlePiece& piece, int cell) {
  piece.cell = cell;
  const int rowIndex = cell / columns;
  const float row = static_cast<float>(rowIndex);
  const float column = static_cast<float>(cell % columns);
  const float rowCount = static_cast<float>(rows);
  const float columnCount = static_cast<float>(columns);
  RectTransform& rect = RectTransform::of(piece.gameObject());
  rect.setPivot({0.5f, 0.5f});
  // The anchors are the cell's share of the board, with y counted from the bottom: cell 5 of a 3 x
  // 3 board spans x 2/3 to 1 and y 1/3 to 2/3.
  rect.setAnchors({column / columnCount, 1.0f - (row + 1.0f) / rowCount},
                  {(column + 1.0f) / columnCount, 1.0f - row / rowCount});
  const float inset = pieceSpacing * 0.5f;
  rect.setOffsetMin({inset, inset});
  rect.setOffsetMax({-inset, -inset});
}

bool PuzzleBoard::acceptsMoves() const {
  return state_ == State::Playing && !cells_.empty() && Time::timeScale() > 0.0f;
}

bool PuzzleBoard::SwapCells(int first, int second) {
  const int count = cellCount();
  const bool onBoard = first >= 0 && second >= 0 && first < count && second < count;
  // False means nothing changed and no attempt was counted; DropPiece relies on it.
  if (!acceptsMoves() || !onBoard || first == second) return false;
  const auto a = static_cast<std::size_t>(first);
  const auto b = static_cast<std::size_t>(second);
  std::swap(cells_[a], cells_[b]);
  if (PuzzlePiece* piece = cells_[a].get()) PlaceInCell(*piece, first);
  if (PuzzlePiece* piece = cells_[b].get()) PlaceInCell(*piece, second);
  ++attempts_;
  ShowAttempts();
  if (puzzle::AudioManager* sound = soundPlayer.get()) sound->PlaySFXSound(swapClip);
  if (IsSolved()) {
    // Set before the event, so handlers find the board closed to moves and one that calls
    // ResetBoard is not overruled.
    state_ = State::Solved;
    onSolved.raise();
  }
  return true;
}

void PuzzleBoard::DropPiece(PuzzlePiece& piece, Vector2 screenPosition) {
  const int target = CellAt(screenPosition);
  if (target >= 0 && target != piece.cell && SwapCells(piece.cell, target)) return;
  // A refused drop, say outside the board or after time ran out, puts the piece back into its own
  // cell.
  PlaceInCell(piece, piece.cell);
}

int PuzzleBoard::CellAt(Vector2 screenPosition) {
  const Rect area = RectTransform::of(gameObject()).screenRect();
  if (cells_.empty() || !area.contains(screenPosition) || area.width <= 0.0f || area.height <= 0.0f) {
    return -1;
  }
  const auto column =
      static_cast<int>((screenPosition.x - area.x) / area.width * static_cast<float>(columns));
  // Screen y grows upwards but rows count down: on a board 300 high with 3 rows, a point 250 below
  // the top gives 2.5, so row 2.
  const auto row =
      static_cast<int>((area.yMax() - screenPosition.y) / area.height * static_cast<float>(rows));
  // A point exactly on the far edge would give one column or row too many.
  return std::clamp(row, 0, rows - 1) * columns + std::clamp(column, 0, columns - 1);
}

int PuzzleBoard::PieceHomeIn(int cell) const {
  if (cell < 0 || cell >= cellCount()) return -1;
  const PuzzlePiece* piece = cells_[static_cast<std::size_t>(cell)].get();
  return piece != nullptr ? piece->homeCell : -1;
}

// An empty board counts as solved, so callers rule that out first.
bool PuzzleBoard::IsSolved() const {
  for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
    const PuzzlePiece* piece = cells_[cell].get();
    if (piece == nullptr || piece->homeCell != static_cast<int>(cell)) return false;
  }
  return true;
}

void PuzzleBoard::Update() {
  if (state_ != State::Playing || cells_.empty()) return;
  timeLeft_ = std::max(0.0f, timeLeft_ - Time::deltaTime());
  ShowTimer();
  if (timeLeft_ > 0.0f) return;
  state_ = State::TimeUp;
  onTimeUp.raise();
}

void PuzzleBoard::ShowTimer() {
  Text* text = timerText.get();
  if (text == nullptr) return;
  // Rounds up, so 59.2 shows as 01:00 and 00:00 appears only once time is up.
  const int seconds = static_cast<int>(std::ceil(timeLeft_));
  char shown[16];
  std::snprintf(shown, sizeof shown, "%02d:%02d", seconds / 60, seconds % 60);
  text->setText(shown);
}

void PuzzleBoard::ShowAttempts() {
  if (Text* text = attemptsText.get()) text->setText("Attempts: " + std::to_string(attempts_));
}

}  // namespace dogsim
