#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace dogsim {
namespace {

Rect intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x);
  float y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax());
  float y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool isEmpty(Rect r) { return r.width <= 0.0f || r.height <= 0.0f; }

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), measurer_(std::make_unique<EstimatingTextMeasurer>()) {}

namespace {

// The last engine asked for and its UI system: UI code asks many times a
// frame, and a module look-up hashes the type's name.
Engine* g_cachedEngine = nullptr;
UiSystem* g_cachedUi = nullptr;

}  // namespace

UiSystem::~UiSystem() {
  if (g_cachedUi == this) {
    g_cachedUi = nullptr;
    g_cachedEngine = nullptr;
  }
}

UiSystem* UiSystem::current() {
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return nullptr;
  if (engine != g_cachedEngine || g_cachedUi == nullptr) {
    g_cachedUi = &engine->module<UiSystem>();
    g_cachedEngine = engine;
  }
  return g_cachedUi;
}

void UiSystem::markDirty() {
  if (UiSystem* ui = current()) ui->invalidate();
}

void UiSystem::setTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
  if (!measurer) return;
  measurer_ = std::move(measurer);
  dirty_ = true;
}

void UiSystem::ensureLaidOut() {
  if (laying_) return;
  if (dirty_ || engine_.screenSize() != lastScreen_) layoutNow();
}

void UiSystem::layoutNow() {
  if (laying_) return;
  laying_ = true;
  lastScreen_ = engine_.screenSize();
  for (Canvas* canvas : rootCanvases()) layoutCanvas(*canvas);
  dirty_ = false;
  laying_ = false;
  pruneParts();
}

const std::vector<Canvas*>& UiSystem::rootCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // Kept across frames so the list reuses its storage.
  rootCanvases_.clear();
  for (const auto& canvas : canvases_) {
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) rootCanvases_.push_back(canvas.get());
  }
  return rootCanvases_;
}

void UiSystem::addCanvas(Canvas& canvas) {
  removeCanvas(canvas);
  canvases_.emplace_back(&canvas);
  dirty_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
  dirty_ = true;
}

const UiParts& UiSystem::parts(GameObject& object) {
  if (UiSystem* ui = current()) return ui->partsOf(object);
  static thread_local UiParts lookedUp;
  lookedUp = {};
  return lookedUp;
}

const UiParts& UiSystem::partsOf(GameObject& object) {
  UiParts& parts = parts_[&object];
  const auto& components = object.components();
  bool same = parts.owner.get() == &object && parts.components.size() == components.size();
  for (std::size_t i = 0; same && i < components.size(); ++i) {
    same = parts.components[i] == components[i].get();
  }
  if (same) return parts;
  parts = {};
  parts.owner = &object;
  for (const auto& component : components) {
    Component* c = component.get();
    parts.components.push_back(c);
    if (!c->alive()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(c)) {
      parts.graphics.push_back(graphic);
    } else if (auto* rect = dynamic_cast<RectTransform*>(c)) {
      if (parts.rect == nullptr) parts.rect = rect;
    } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
      if (parts.canvas == nullptr) parts.canvas = canvas;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      if (parts.canvasGroup == nullptr) parts.canvasGroup = group;
    } else if (auto* mask = dynamic_cast<Mask*>(c)) {
      parts.mask = mask;
    } else if (auto* rectMask = dynamic_cast<RectMask2D*>(c)) {
      parts.rectMask = rectMask;
    } else if (auto* layout = dynamic_cast<LayoutGroup*>(c)) {
      if (parts.layoutGroup == nullptr) parts.layoutGroup = layout;
    } else if (auto* element = dynamic_cast<LayoutElement*>(c)) {
      if (parts.layoutElement == nullptr) parts.layoutElement = element;
    } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
      parts.sizeFitter = fitter;
    }
  }
  return parts;
}

void UiSystem::pruneParts() {
  if (parts_.size() < 2 * partsAfterPrune_ + 64) return;
  std::erase_if(parts_, [](const auto& entry) { return !entry.second.owner; });
  partsAfterPrune_ = parts_.size();
}

void UiSystem::layoutCanvas(Canvas& canvas) {
  Frame frame;
  const UiParts& parts = partsOf(canvas.gameObject());
  RectTransform* rect = parts.rect;
  LayoutGroup* group = parts.layoutGroup;
  Vector2 pivot = rect != nullptr ? rect->pivot() : Vector2{0.5f, 0.5f};
  if (canvas.renderMode() == RenderMode::WorldSpace) {
    Vector2 size = rect != nullptr ? rect->sizeDelta() : Vector2{};
    Vector2 origin = -Vector2::scale(pivot, size);
    frame = {{origin.x, origin.y, size.x, size.y}, size, Vector2::one(), origin};
  } else {
    Vector2 screen = engine_.screenSize();
    float factor = canvas.scaleFactor();
    if (!(factor > 0.0f)) factor = 1.0f;
    Vector2 size = screen / factor;
    frame = {{0.0f, 0.0f, screen.x, screen.y}, size, {factor, factor}, -Vector2::scale(pivot, size)};
    if (rect != nullptr) rect->setSizeDelta(size);
    if (canvas.transform().parent() == nullptr) {
      // The canvas sits on the screen's pixels, so world positions under it are pixels too.
      Vector2 centre = Vector2::scale(pivot, screen);
      if (rect != nullptr) rect->writeLocalPosition(centre);
      if (canvas.transform().localScale() != Vector3{factor, factor, 1.0f}) {
        canvas.transform().setLocalScale({factor, factor, 1.0f});
      }
    }
  }
  if (rect != nullptr && rect->localPositionMoved()) {
    // A canvas placed by its owner keeps its place; only its content is laid out.
    Vector3 local = canvas.transform().localPosition();
    rect->writeLocalPosition({local.x, local.y});
  }
  if (rect != nullptr) {
    rect->setLaidOut({frame.localOrigin.x, frame.localOrigin.y, frame.localSize.x, frame.localSize.y},
                     frame.screen, frame.scale);
  }
  if (group != nullptr && group->enabled()) group->arrangeChildren();
  for (int i = 0; i < canvas.transform().childCount(); ++i) {
    layoutObject(canvas.transform().getChild(i)->gameObject(), frame);
  }
}

UiSystem::Frame UiSystem::place(RectTransform& rect, const Frame& parent) {
  Vector2 anchorMin = rect.anchorMin();
  Vector2 anchorMax = rect.anchorMax();
  Vector2 pivot = rect.pivot();
  Vector2 size = Vector2::scale(parent.localSize, anchorMax - anchorMin) + rect.sizeDelta();
  // The pivot's place in the parent, from the parent's lower-left corner.
  Vector2 anchorPoint =
      Vector2::scale(parent.localSize, anchorMin + Vector2::scale(anchorMax - anchorMin, pivot)) +
      rect.anchoredPosition();
  Vector3 localScale = rect.transform().localScale();
  Vector2 scale{parent.scale.x * std::fabs(localScale.x), parent.scale.y * std::fabs(localScale.y)};
  Vector2 pivotOnScreen =
      Vector2{parent.screen.x, parent.screen.y} + Vector2::scale(anchorPoint, parent.scale);
  Vector2 origin = -Vector2::scale(pivot, size);
  Vector2 scaledSize = Vector2::scale(size, scale);
  Rect screen{pivotOnScreen.x - pivot.x * scaledSize.x, pivotOnScreen.y - pivot.y * scaledSize.y,
              scaledSize.x, scaledSize.y};
  rect.setLaidOut({origin.x, origin.y, size.x, size.y}, screen, scale);
  rect.writeLocalPosition(anchorPoint + parent.localOrigin);
  return {screen, size, scale, origin};
}

UiSystem::Frame UiSystem::fit(RectTransform& rect, const Frame& parent, Frame own) {
  ContentSizeFitter* fitter = parts(rect.gameObject()).sizeFitter;
  if (fitter == nullptr || !fitter->enabled()) return own;
  for (int axis = 0; axis < 2; ++axis) {
    float size = fitter->fittedSize(axis);
    if (size < 0.0f) continue;
    Vector2 sizeDelta = rect.sizeDelta();
    Vector2 anchorSpan = Vector2::scale(parent.localSize, rect.anchorMax() - rect.anchorMin());
    if (axis == 0) {
      sizeDelta.x = size - anchorSpan.x;
    } else {
      sizeDelta.y = size - anchorSpan.y;
    }
    rect.setSizeDelta(sizeDelta);
    own = place(rect, parent);
  }
  return own;
}

void UiSystem::layoutObject(GameObject& object, const Frame& parent) {
  Frame own = parent;
  const UiParts& parts = partsOf(object);
  RectTransform* rect = parts.rect;
  LayoutGroup* group = parts.layoutGroup;
  if (rect != nullptr) {
    rect->absorbMovedLocalPosition();
    own = fit(*rect, parent, place(*rect, parent));
  }
  if (group != nullptr && group->enabled()) group->arrangeChildren();
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) layoutObject(t.getChild(i)->gameObject(), own);
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() {
  std::vector<Canvas*> roots = rootCanvases();
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return roots;
}

std::vector<UiSystem::PlacedGraphic> UiSystem::graphicsInDrawOrder() {
  ensureLaidOut();
  std::vector<PlacedGraphic> out;
  for (Canvas* canvas : canvasesInDrawOrder()) {
    if (canvas->gameObject().activeInHierarchy()) collectGraphics(canvas->gameObject(), *canvas, {}, out);
  }
  return out;
}

void UiSystem::collectGraphics(GameObject& object, Canvas& canvas, Inherited inherited,
                               std::vector<PlacedGraphic>& out) {
  if (!object.activeSelf()) return;
  const UiParts& parts = partsOf(object);
  if (CanvasGroup* group = parts.canvasGroup; group != nullptr && group->enabled()) {
    bool ignore = group->ignoreParentGroups();
    inherited.alpha = (ignore ? 1.0f : inherited.alpha) * group->alpha();
    inherited.blocksRaycasts = (ignore || inherited.blocksRaycasts) && group->blocksRaycasts();
  }
  bool maskEnabled = parts.mask != nullptr && parts.mask->enabled();
  bool drawn = !maskEnabled || parts.mask->showMaskGraphic();
  for (Graphic* graphic : parts.graphics) {
    if (!graphic->enabled()) continue;
    out.push_back({graphic, &canvas, inherited.clipped, inherited.clip, drawn, inherited.alpha,
                   inherited.blocksRaycasts});
  }
  if (maskEnabled || (parts.rectMask != nullptr && parts.rectMask->enabled())) {
    Rect own = parts.rect != nullptr ? parts.rect->laidOutScreenRect() : inherited.clip;
    inherited.clip = inherited.clipped ? intersect(inherited.clip, own) : own;
    inherited.clipped = true;
  }
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    collectGraphics(t.getChild(i)->gameObject(), canvas, inherited, out);
  }
}

void UiSystem::addSelectable(Selectable& selectable) { selectables_.emplace_back(&selectable); }

void UiSystem::removeSelectable(Selectable& selectable) {
  std::erase_if(selectables_, [&](const Ref<Selectable>& s) { return !s || s.get() == &selectable; });
}

UiDrawList UiSystem::drawList() {
  UiDrawList list;
  fillDrawList(list);
  return list;
}

void UiSystem::fillDrawList(UiDrawList& list) {
  for (const auto& selectable : selectables_) {
    if (selectable) selectable->refreshTint();
  }
  list.items.clear();
  std::vector<PlacedGraphic> placedGraphics = graphicsInDrawOrder();
  list.items.reserve(placedGraphics.size());
  for (const PlacedGraphic& placed : placedGraphics) {
    if (!placed.drawn) continue;
    UiDrawItem item;
    placed.graphic->fillDrawItem(item);
    item.color.a *= placed.groupAlpha;
    if (item.color.a <= 0.0f || item.rect.width <= 0.0f || item.rect.height <= 0.0f) continue;
    if (item.kind == UiDrawItem::Kind::Text && item.text.empty()) continue;
    if (placed.clipped && isEmpty(intersect(placed.clip, item.rect))) continue;
    Canvas& root = *placed.canvas;
    item.clipped = placed.clipped;
    item.clipRect = placed.clip;
    item.renderMode = root.renderMode();
    item.sortingOrder = root.sortingOrder();
    if (item.renderMode == RenderMode::WorldSpace) item.canvasToWorld = root.transform().localToWorldMatrix();
    list.items.push_back(std::move(item));
  }
}

}  // namespace dogsim
