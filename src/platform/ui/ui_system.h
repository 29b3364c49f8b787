#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/engine/event.h"
#include "platform/engine/rect.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector2.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_parts.h"

namespace dogsim {

class Button;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;

/// The UI's part of the frame: keeps every canvas laid out for the screen
/// size and builds the draw list. Layout runs on demand when something
/// changed (a rectangle is read, a pointer event arrives), and in full once
/// a frame after LateUpdate so moves it cannot see (re-parenting, scales)
/// are picked up before drawing.
class UiSystem final : public EngineModule {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The running engine's UI system (created on first use); null without one.
  static UiSystem* current();
  /// Marks the layout of the running engine stale.
  static void markDirty();

  int order() const override { return 100; }
  void afterUpdate() override { ensureLaidOut(); }
  void afterLateUpdate() override { layoutNow(); }

  /// Lays out when something changed since the last pass.
  void ensureLaidOut();
  /// Lays out every canvas now.
  void layoutNow();
  void invalidate() { dirty_ = true; }

  /// Root canvases (no canvas above them), in draw order: by sorting order,
  /// ties in scene order.
  std::vector<Canvas*> canvasesInDrawOrder();
  /// Every visible graphic, in draw order, with what the renderer needs.
  UiDrawList drawList();
  /// The same into a list the caller keeps, reusing its storage each frame.
  void fillDrawList(UiDrawList& list);
  /// An active, enabled graphic of a shown canvas with the clip of the masks
  /// above it; `drawn` is false for a mask that hides its own graphic.
  struct PlacedGraphic {
    Graphic* graphic;
    Canvas* canvas;
    bool clipped;
    Rect clip;
    bool drawn;
    /// Canvas-group alpha, and whether the groups above let presses hit it.
    float groupAlpha;
    bool blocksRaycasts;
  };
  /// Every active, enabled graphic in draw order (later ones on top).
  std::vector<PlacedGraphic> graphicsInDrawOrder();

  /// The object's UI components (valid until its component list changes).
  const UiParts& partsOf(GameObject& object);
  /// Parts through the running engine's UI system (a fresh look-up without one).
  static const UiParts& parts(GameObject& object);

  /// Canvases register while enabled, in the order they were enabled.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  /// Controls whose tint follows canvas groups and state.
  void addSelectable(Selectable& selectable);
  void removeSelectable(Selectable& selectable);

  /// Raised on every button press, before the button's own listeners: the
  /// one place for what every press does (a click sound, say).
  Event<Button&>& onButtonPressed() { return onButtonPressed_; }

  TextMeasurer& textMeasurer() { return *measurer_; }
  /// The renderer installs its font metrics here.
  void setTextMeasurer(std::unique_ptr<TextMeasurer> measurer);

 private:
  // A laid-out box: on screen, in its own units (origin at the lower-left,
  // relative to its pivot), and screen pixels per unit.
  struct Frame {
    Rect screen;
    Vector2 localSize;
    Vector2 scale;
    Vector2 localOrigin;
  };
  /// Valid until the next call.
  const std::vector<Canvas*>& rootCanvases();
  void pruneParts();
  void layoutCanvas(Canvas& canvas);
  void layoutObject(GameObject& object, const Frame& parent);
  static Frame place(RectTransform& rect, const Frame& parent);
  static Frame fit(RectTransform& rect, const Frame& parent, Frame own);
  // What the masks and canvas groups above an object pass down to it.
  struct Inherited {
    bool clipped = false;
    Rect clip;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
  };
  void collectGraphics(GameObject& object, Canvas& canvas, Inherited inherited,
                       std::vector<PlacedGraphic>& out);

  Engine& engine_;
  std::unique_ptr<TextMeasurer> measurer_;
  bool dirty_ = true;
  bool laying_ = false;
  Vector2 lastScreen_;
  std::vector<Ref<Selectable>> selectables_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> rootCanvases_;
  std::unordered_map<const GameObject*, UiParts> parts_;
  std::size_t partsAfterPrune_ = 0;
  Event<Button&> onButtonPressed_;
};

}  // namespace dogsim
