/*
 * Lets the pointer drag a piece and leaves the outcome to the board. A drag counts only if the
 * board takes moves when it begins; the flag set then lets the later move and release events
 * through, and the release hands the piece to the board's DropPiece.
 */
#include "puzzle/puzzle_piece.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/puzzle_board.h"

namespace dogsim {

PointerEvents PuzzlePiece::pointerEvents() const {
  return PointerEvents::BeginDrag | PointerEvents::Drag | PointerEvents::EndDrag;
}

void PuzzlePiece::onBeginDrag(PointerEventData& /*data*/) {
  PuzzleBoard* owner = board.get();
  if (owner == nullptr || !owner->acceptsMoves()) return;
  dragging_ = true;
  // Drawn last, so the piece stays above the others while it moves.
  transform().setAsLastSibling();
}

void PuzzlePiece::onDrag(PointerEventData& data) {
  if (!dragging_) return;
  RectTransform& rect = RectTransform::of(gameObject());
  const Vector2 scale = rect.screenScale();
  if (scale.x <= 0.0f || scale.y <= 0.0f) return;
  // The pointer delta is in screen units, so at a screen scale of 2 a pointer move of 10 shifts
  // the piece by 5.
  rect.setAnchoredPosition(rect.anchoredPosition() + Vector2{data.delta.x / scale.x, data.delta.y / scale.y});
}

void PuzzlePiece::onEndDrag(PointerEventData& data) {
  if (!dragging_) return;
  dragging_ = false;
  if (PuzzleBoard* owner = board.get()) owner->DropPiece(*this, data.position);
}

}  // namespace dogsim
