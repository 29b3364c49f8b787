#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/run_statics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace dogsim {
namespace {

constexpr float kSmallestScale = 0.5f;
constexpr float kLargestScale = 3.0f;
// Each try at fitting an overflowing label is this much smaller than the last.
constexpr float kShrinkStep = 0.92f;
// Half a unit of slack, as the painter allows when it fits lines in a box.
constexpr float kFitSlack = 0.5f;

float g_sizeScale = 1.0f;
const RunStaticsRegistrar kResetSizeScale{[] { g_sizeScale = 1.0f; }, RunStatics::Stage::EngineDefaults};

const TextMeasurer& currentMeasurer() {
  static const EstimatingTextMeasurer kFallback;
  UiSystem* ui = UiSystem::current();
  if (ui != nullptr) return ui->textMeasurer();
  return kFallback;
}

}  // namespace

void Text::setSizeScale(float scale) {
  const float next = std::isnan(scale) ? 1.0f : std::clamp(scale, kSmallestScale, kLargestScale);
  if (next == g_sizeScale) return;
  g_sizeScale = next;
  UiSystem::markDirty();
}

float Text::sizeScale() { return g_sizeScale; }

float Text::scaledFontSize() const { return static_cast<float>(fontSize_) * g_sizeScale; }

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  fit_.valid = false;
  UiSystem::markDirty();
}

void Text::setFontSize(int size) {
  fontSize_ = size < 1 ? 1 : size;
  fit_.valid = false;
  UiSystem::markDirty();
}

void Text::setFontStyle(FontStyle style) {
  fontStyle_ = style;
  fit_.valid = false;
  UiSystem::markDirty();
}

void Text::setHorizontalOverflow(HorizontalWrapMode mode) {
  horizontalOverflow_ = mode;
  fit_.valid = false;
  UiSystem::markDirty();
}

void Text::setLineSpacing(float spacing) {
  lineSpacing_ = spacing > 0.0f ? spacing : 1.0f;
  fit_.valid = false;
  UiSystem::markDirty();
}

Vector2 Text::preferredSize() {
  const TextMeasurer& measurer = currentMeasurer();
  float width = measurer.measure(text_, style(), 0.0f).x;
  float wrapWidth = horizontalOverflow_ == HorizontalWrapMode::Wrap ? rectTransform().rect().width : 0.0f;
  float height = measurer.measure(text_, style(), wrapWidth).y;
  return {width, height};
}

bool Text::fitsRect(const TextMeasurer& measurer, float size) {
  const Rect rect = rectTransform().rect();
  const bool wraps = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  const Vector2 needed = measurer.measure(text_, styleAt(size), wraps ? rect.width : 0.0f);
  return needed.x <= rect.width + kFitSlack && needed.y <= rect.height + kFitSlack;
}

float Text::shownFontSize() {
  const auto unscaled = static_cast<float>(fontSize_);
  float size = scaledFontSize();
  if (size <= unscaled || text_.empty()) return size;
  const Rect rect = rectTransform().rect();
  const Vector2 box{rect.width, rect.height};
  if (fit_.valid && fit_.scale == g_sizeScale && fit_.box == box) return fit_.size;
  const TextMeasurer& measurer = currentMeasurer();
  while (size > unscaled && !fitsRect(measurer, size)) size = std::max(unscaled, size * kShrinkStep);
  fit_ = {true, g_sizeScale, box, size};
  return size;
}

void Text::fillDrawItem(UiDrawItem& item) {
  Graphic::fillDrawItem(item);
  item.kind = UiDrawItem::Kind::Text;
  item.text = text_;
  item.font = font_;
  const float size = shownFontSize();
  item.fontSize = size;
  item.pixelFontSize = size * rectTransform().laidOutScreenScale().y;
  item.fontStyle = fontStyle_;
  item.alignment = alignment_;
  item.horizontalOverflow = horizontalOverflow_;
  item.verticalOverflow = verticalOverflow_;
  item.lineSpacing = lineSpacing_;
}

}  // namespace dogsim
