#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_handler.h"

namespace dogsim {

class PuzzleBoard;

/// One piece of the picture on the board. The player drags it with the
/// pointer and lets it go over another piece to swap the two; let go
/// anywhere else, it goes back to its cell.
class PuzzlePiece : public Behaviour, public PointerHandler {
 public:
  Ref<PuzzleBoard> board;
  /// The cell the piece belongs in, and the cell it is in now.
  int homeCell = 0;
  int cell = 0;

  bool isHome() const { return cell == homeCell; }

  PointerEvents pointerEvents() const override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;

 private:
  bool dragging_ = false;
};

}  // namespace dogsim
