#include "platform/render/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <imgui_internal.h>

#include "platform/input/touch_controls.h"
#include "platform/render/font_library.h"
#include "platform/render/text_layout.h"

namespace dogsim {
namespace {

constexpr float kReferenceHeight = 1080.0f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr float kFillStepDegrees = 4.0f;

ImU32 packColor(Color c, float alphaScale = 1.0f) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alphaScale));
}

bool isBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }

/// Uvs of a sprite's region; pictures are stored top row first, so v runs down.
void spriteUvs(const Sprite& sprite, ImVec2& uvMin, ImVec2& uvMax) {
  const Texture2D& t = *sprite.texture;
  const Rect r = sprite.rect.width > 0.0f && sprite.rect.height > 0.0f
                     ? sprite.rect
                     : Rect{0.0f, 0.0f, static_cast<float>(t.width), static_cast<float>(t.height)};
  const float w = static_cast<float>(std::max(1, t.width));
  const float h = static_cast<float>(std::max(1, t.height));
  uvMin = {r.x / w, 1.0f - r.yMax() / h};
  uvMax = {r.xMax() / w, 1.0f - r.y / h};
}

/// Where a ray from `center` at `angle` leaves the unit square.
ImVec2 squareExit(ImVec2 center, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1.0f - center.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -center.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - center.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -center.y / dy);
  return {center.x + dx * t, center.y + dy * t};
}

struct RadialFill {
  ImVec2 center;
  float startDegrees;
  float sweepDegrees;  // negative: clockwise
};

RadialFill radialFill(FillMethod method, int origin, float amount, bool clockwise) {
  const float sign = clockwise ? -1.0f : 1.0f;
  if (method == FillMethod::Radial360) {
    static constexpr float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    return {{0.5f, 0.5f}, starts[origin & 3], sign * 360.0f * amount};
  }
  if (method == FillMethod::Radial180) {
    static const ImVec2 centers[4] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
    static constexpr float inward[4] = {90.0f, 180.0f, 270.0f, 0.0f};
    const int o = origin & 3;
    return {centers[o], inward[o] - sign * 90.0f, sign * 180.0f * amount};
  }
  static const ImVec2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
  static constexpr float inward[4] = {45.0f, 315.0f, 225.0f, 135.0f};
  const int o = origin & 3;
  return {corners[o], inward[o] - sign * 45.0f, sign * 90.0f * amount};
}

/// The filled part of the unit square as a fan around its first point.
std::vector<ImVec2> fillPolygon(const UiDrawItem& item) {
  const float a = std::clamp(item.fillAmount, 0.0f, 1.0f);
  switch (item.fillMethod) {
    case FillMethod::Horizontal: {
      const float x0 = item.fillOrigin == 1 ? 1.0f - a : 0.0f;
      return {{x0, 0.0f}, {x0 + a, 0.0f}, {x0 + a, 1.0f}, {x0, 1.0f}};
    }
    case FillMethod::Vertical: {
      const float y0 = item.fillOrigin == 1 ? 1.0f - a : 0.0f;
      return {{0.0f, y0}, {1.0f, y0}, {1.0f, y0 + a}, {0.0f, y0 + a}};
    }
    default:
      break;
  }
  const RadialFill fill = radialFill(item.fillMethod, item.fillOrigin, a, item.fillClockwise);
  std::vector<ImVec2> fan{fill.center};
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(fill.sweepDegrees) / kFillStepDegrees)));
  for (int i = 0; i <= steps; ++i) {
    const float degrees =
        fill.startDegrees + fill.sweepDegrees * static_cast<float>(i) / static_cast<float>(steps);
    fan.push_back(squareExit(fill.center, degrees * kDegrees));
  }
  return fan;
}

}  // namespace

UiPainter::UiPainter(const FontLibrary& fonts, TextureLookup textures)
    : fonts_(fonts), textures_(std::move(textures)), shared_(std::make_unique<ImDrawListSharedData>()) {
  ImFontAtlas& atlas = *fonts_.pick(false, 0.0f)->ContainerAtlas;
  shared_->TexUvWhitePixel = atlas.TexUvWhitePixel;
  shared_->TexUvLines = atlas.TexUvLines;
  shared_->Font = fonts_.pick(false, 30.0f);
  shared_->FontSize = 30.0f;
  shared_->CurveTessellationTol = 1.25f;
  shared_->SetCircleTessellationMaxError(0.3f);
  shared_->InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                          ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
  list_ = std::make_unique<ImDrawList>(shared_.get());
}

UiPainter::~UiPainter() = default;

void UiPainter::begin(int width, int height, const Matrix4x4* worldToClip) {
  width_ = width;
  height_ = height;
  flipHeight_ = static_cast<float>(height);
  referenceScale_ = static_cast<float>(height) / kReferenceHeight;
  hasWorld_ = worldToClip != nullptr;
  if (hasWorld_) worldToClip_ = *worldToClip;
  shared_->ClipRectFullscreen = ImVec4(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  list_->_ResetForNewFrame();
  list_->PushClipRectFullScreen();
  list_->PushTextureID(fonts_.pick(false, 0.0f)->ContainerAtlas->TexID);
}

void UiPainter::paint(const UiDrawList& list) {
  for (const UiDrawItem& item : list.items) {
    if (item.renderMode != RenderMode::WorldSpace) {
      paintItem(item);
      continue;
    }
    if (!hasWorld_) continue;
    // World-space canvases are laid out in canvas units with y up; paint
    // them unflipped at the origin, then carry the new vertices into the view.
    const float screenFlip = flipHeight_;
    flipHeight_ = 0.0f;
    const int first = list_->VtxBuffer.Size;
    UiDrawItem unclipped = item;
    unclipped.clipped = false;
    paintItem(unclipped);
    flipHeight_ = screenFlip;
    projectWorldVertices(first, item.canvasToWorld);
  }
}

void UiPainter::projectWorldVertices(int firstVertex, const Matrix4x4& canvasToWorld) {
  const Matrix4x4 toClip = worldToClip_ * canvasToWorld;
  for (int i = firstVertex; i < list_->VtxBuffer.Size; ++i) {
    ImDrawVert& v = list_->VtxBuffer[i];
    const Vector3 canvas{v.pos.x, -v.pos.y, 0.0f};
    const Vector3 p = toClip.multiplyPoint(canvas);
    const float w = toClip.at(3, 0) * canvas.x + toClip.at(3, 1) * canvas.y + toClip.at(3, 3);
    if (w <= 1e-4f) {
      v.pos = {-1e5f, -1e5f};  // behind the camera
      continue;
    }
    v.pos = {(p.x / w * 0.5f + 0.5f) * static_cast<float>(width_),
             (0.5f - p.y / w * 0.5f) * static_cast<float>(height_)};
  }
}

void UiPainter::paintItem(const UiDrawItem& item) {
  const ImU32 color = packColor(item.color);
  if (item.clipped) {
    const ImVec2 a = toWindow(item.clipRect.x, item.clipRect.yMax());
    const ImVec2 b = toWindow(item.clipRect.xMax(), item.clipRect.y);
    list_->PushClipRect(a, b, true);
  }
  switch (item.kind) {
    case UiDrawItem::Kind::Image:
      paintImage(item, color);
      break;
    case UiDrawItem::Kind::RawImage:
      paintRawImage(item, color);
      break;
    case UiDrawItem::Kind::Text:
      paintText(item, color);
      break;
  }
  if (item.clipped) list_->PopClipRect();
}

void UiPainter::paintImage(const UiDrawItem& item, ImU32 color) {
  const Sprite* sprite = item.sprite.get();
  const ImTextureID texture = sprite != nullptr && sprite->texture ? textures_(sprite->texture) : nullptr;
  if (texture == nullptr) {
    if (item.imageType == ImageType::Filled) {
      paintFilled(item, list_->_CmdHeader.TextureId, shared_->TexUvWhitePixel, shared_->TexUvWhitePixel,
                  color);
    } else {
      paintPlainRect(item, color);
    }
    return;
  }
  ImVec2 uvMin, uvMax;
  spriteUvs(*sprite, uvMin, uvMax);
  if (item.imageType == ImageType::Filled) {
    paintFilled(item, texture, uvMin, uvMax, color);
    return;
  }
  list_->AddImage(texture, toWindow(item.rect.x, item.rect.yMax()), toWindow(item.rect.xMax(), item.rect.y),
                  uvMin, uvMax, color);
}

void UiPainter::paintPlainRect(const UiDrawItem& item, ImU32 color) {
  const ImVec2 min = toWindow(item.rect.x, item.rect.yMax());
  const ImVec2 max = toWindow(item.rect.xMax(), item.rect.y);
  if (item.imageType != ImageType::Sliced) {
    list_->AddRectFilled(min, max, color);
    return;
  }
  // Sliced plain images are the game's panels and buttons: rounded, with a
  // soft shadow below.
  const float radius =
      std::min({kCornerRadius * referenceScale_, item.rect.width * 0.5f, item.rect.height * 0.5f});
  paintShadow(min, max, radius, item.color.a);
  list_->AddRectFilled(min, max, color, radius);
}

void UiPainter::paintShadow(ImVec2 min, ImVec2 max, float radius, float alpha) {
  const float drop = 6.0f * referenceScale_;
  constexpr int kLayers = 4;
  for (int i = kLayers; i >= 1; --i) {
    const float grow = static_cast<float>(i) * 2.5f * referenceScale_;
    const ImU32 shade = packColor(Color::black(), alpha * 0.07f);
    list_->AddRectFilled({min.x - grow, min.y - grow + drop}, {max.x + grow, max.y + grow + drop}, shade,
                         radius + grow);
  }
}

void UiPainter::paintFilled(const UiDrawItem& item, ImTextureID texture, ImVec2 uvMin, ImVec2 uvMax,
                            ImU32 color) {
  const std::vector<ImVec2> fan = fillPolygon(item);
  if (fan.size() < 3) return;
  list_->PushTextureID(texture);
  const int vertexCount = static_cast<int>(fan.size());
  list_->PrimReserve((vertexCount - 2) * 3, vertexCount);
  const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
  for (const ImVec2& p : fan) {
    const ImVec2 uv{uvMin.x + (uvMax.x - uvMin.x) * p.x, uvMax.y + (uvMin.y - uvMax.y) * p.y};
    list_->PrimWriteVtx(toWindow(item.rect.x + p.x * item.rect.width, item.rect.y + p.y * item.rect.height),
                        uv, color);
  }
  for (int i = 1; i + 1 < vertexCount; ++i) {
    list_->PrimWriteIdx(base);
    list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  list_->PopTextureID();
}

void UiPainter::paintRawImage(const UiDrawItem& item, ImU32 color) {
  const ImTextureID texture = item.texture ? textures_(item.texture) : nullptr;
  const ImVec2 min = toWindow(item.rect.x, item.rect.yMax());
  const ImVec2 max = toWindow(item.rect.xMax(), item.rect.y);
  if (texture == nullptr) {
    list_->AddRectFilled(min, max, color);
    return;
  }
  const Rect& uv = item.uvRect;
  list_->AddImage(texture, min, max, {uv.x, 1.0f - uv.yMax()}, {uv.xMax(), 1.0f - uv.y}, color);
}

void UiPainter::paintText(const UiDrawItem& item, ImU32 color) {
  const float size = item.pixelFontSize > 0.0f ? item.pixelFontSize : item.fontSize;
  if (size <= 0.0f) return;
  const bool wrap = item.horizontalOverflow == HorizontalWrapMode::Wrap;
  const TextLayout layout = TextLayout::build(fonts_, item.text, size, isBold(item.fontStyle),
                                              item.lineSpacing, wrap ? item.rect.width + 0.5f : 0.0f);
  std::size_t shown = layout.lines.size();
  if (item.verticalOverflow == VerticalWrapMode::Truncate && layout.lineHeight > 0.0f) {
    // Lines below the box are dropped; the first one always shows.
    const auto fitting = static_cast<std::size_t>((item.rect.height + 0.5f) / layout.lineHeight);
    shown = std::clamp<std::size_t>(fitting, 1, layout.lines.size());
  }
  const float blockHeight = layout.lineHeight * static_cast<float>(shown);
  const ImVec2 topLeft = toWindow(item.rect.x, item.rect.yMax());
  float y = topLeft.y + (item.rect.height - blockHeight) * anchorFractionFromTop(item.alignment);
  list_->PushTextureID(layout.font->ContainerAtlas->TexID);
  for (std::size_t i = 0; i < shown; ++i) {
    const TextLayout::Line& line = layout.lines[i];
    const float x = topLeft.x + (item.rect.width - line.width) * anchorFractionX(item.alignment);
    list_->AddText(layout.font, size, {std::round(x), std::round(y)}, color, line.text.data(),
                   line.text.data() + line.text.size());
    y += layout.lineHeight;
  }
  list_->PopTextureID();
}

void UiPainter::paintTouchControls(const TouchControls& controls) {
  const auto at = [this](Vector2 p) { return toWindow(p.x, p.y); };
  const ImU32 ring = packColor(Color::white(), 0.35f);
  const ImU32 base = packColor(Color::black(), 0.25f);
  const ImU32 knob = packColor(Color::white(), 0.6f);
  list_->AddCircleFilled(at(controls.stickCentre()), controls.stickRadius(), base, 48);
  list_->AddCircle(at(controls.stickCentre()), controls.stickRadius(), ring, 48, 3.0f * referenceScale_);
  const Vector2 offset = controls.stickValue() * controls.stickRadius() * 0.6f;
  list_->AddCircleFilled(at(controls.stickCentre() + offset), controls.stickRadius() * 0.4f, knob, 32);
  for (int button = 1; button <= TouchControls::kButtonCount; ++button) {
    const bool held = controls.buttonHeld(button);
    list_->AddCircleFilled(at(controls.buttonCentre(button)), controls.buttonRadius(),
                           held ? packColor(Color::white(), 0.55f) : base, 40);
    list_->AddCircle(at(controls.buttonCentre(button)), controls.buttonRadius(), ring, 40,
                     3.0f * referenceScale_);
  }
}

}  // namespace dogsim
