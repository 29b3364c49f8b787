/*
 * Rasterises signed-distance shapes into a square of colours and turns the result into a texture
 * or a registered sprite. A fill walks the picture in blocks, uses one distance at the block's
 * centre to skip it or take it as solid, and samples single pixels only near an edge. Later fills
 * blend over earlier ones, so the order of calls is the order of layers. The shape functions
 * return closures that hold copies of their arguments and can be nested freely.
 */
#include "content/art/icon_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"

namespace dogsim {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Projects p on the line and clamps to the ends. A segment of zero length would divide by zero, so
// t stays 0 and the distance is to a; a capsule with equal ends is thus a circle.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float lengthSquared = Vector2::dot(ab, ab);
  const float t =
      lengthSquared > 0.0f ? std::clamp(Vector2::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).magnitude();
}

// Clamps before scaling, so a channel out of range cannot wrap round in the byte. Rounds to
// nearest: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// A size below 1 becomes 1, which keeps the division by size_ valid. size_ must stay declared
// before pixels_, whose length is computed from it.
IconPainter::IconPainter(int size)
    : size_(std::max(1, size)),
      pixels_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), Color::clear()) {}

void IconPainter::fill(const Shape& shape, Color color) {
  for (int y = 0; y < size_; y += kBlock) {
    for (int x = 0; x < size_; x += kBlock) fillBlock(shape, color, x, y);
  }
}

void IconPainter::fillBlock(const Shape& shape, Color color, int left, int top) {
  const float pixel = 1.0f / static_cast<float>(size_);
  // Cuts the last block short when the size is no multiple of kBlock: at 20 pixels it covers 16 to
  // 20.
  const int right = std::min(left + kBlock, size_);
  const int bottom = std::min(top + kBlock, size_);
  // Shapes never change faster than the distance they report, so a block
  // whose centre lies further from the edge than its corners (and a pixel of
  // smoothing) is wholly outside, or wholly inside.
  const Vector2 centre{static_cast<float>(left + right) * 0.5f * pixel,
                       static_cast<float>(top + bottom) * 0.5f * pixel};
  // Half the block's diagonal plus one pixel. For a full block of a 64-pixel picture that is (5.66
  // + 1) / 64, about 0.104. A shape that reports more than its true distance would lose parts of
  // its edge here.
  const float reach =
      Vector2{static_cast<float>(right - left), static_cast<float>(bottom - top)}.magnitude() * 0.5f * pixel +
      pixel;
  const float distance = shape(centre);
  if (distance > reach) return;
  const bool inside = distance < -reach;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const Vector2 at{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
      // A ramp one pixel wide centred on the edge: half a pixel inside gives 1, on the edge 0.5,
      // half a pixel outside 0.
      const float coverage = inside ? 1.0f : std::clamp(0.5f - shape(at) / pixel, 0.0f, 1.0f);
      if (coverage > 0.0f) blend(pixelAt(x, y), color, coverage);
    }
  }
}

Color& IconPainter::pixelAt(int x, int y) {
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)];
}

// Source-over blending with colours not premultiplied by alpha. White at half coverage over a
// clear pixel stays white with alpha 0.5; over opaque black it gives mid grey with alpha 1.
void IconPainter::blend(Color& under, Color color, float coverage) {
  const float alpha = color.a * coverage;
  const float outAlpha = alpha + under.a * (1.0f - alpha);
  const auto mix = [&](float top, float bottom) {
    // Two fully clear layers have no colour to weigh, and the guard avoids 0 / 0.
    return outAlpha > 0.0f ? (top * alpha + bottom * under.a * (1.0f - alpha)) / outAlpha : 0.0f;
  };
  // The new colour is complete before it is assigned, so each mix still reads the old values of
  // under.
  under = {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outAlpha};
}

std::shared_ptr<Texture2D> IconPainter::finish(std::string name) const {
  auto texture = std::make_shared<Texture2D>();
  texture->name = std::move(name);
  texture->width = size_;
  texture->height = size_;
  texture->rgba.reserve(pixels_.size() * 4);
  for (const Color& c : pixels_) {
    texture->rgba.insert(texture->rgba.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
  }
  return texture;
}

IconPainter::Shape IconPainter::Circle(Vector2 centre, float radius) {
  return [=](Vector2 p) { return (p - centre).magnitude() - radius; };
}

IconPainter::Shape IconPainter::Capsule(Vector2 from, Vector2 to, float radius) {
  return [=](Vector2 p) { return SegmentDistance(p, from, to) - radius; };
}

// halfSize includes the rounding: the box is shrunk by the radius and the distance grown back by
// it. With half-width 0.3 and radius 0.05, the middle of the right side has d.x = 0.05 and yields
// 0.
IconPainter::Shape IconPainter::RoundedBox(Vector2 centre, Vector2 halfSize, float cornerRadius) {
  return [=](Vector2 p) {
    const Vector2 d{std::abs(p.x - centre.x) - halfSize.x + cornerRadius,
                    std::abs(p.y - centre.y) - halfSize.y + cornerRadius};
    const Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f) - cornerRadius;
  };
}

IconPainter::Shape IconPainter::Triangle(Vector2 a, Vector2 b, Vector2 c) {
  return [=](Vector2 p) {
    const float edge =
        std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
    const float s1 = Cross(b - a, p - a);
    const float s2 = Cross(c - b, p - b);
    const float s3 = Cross(a - c, p - c);
    // Accepts both windings, so the corners may be given clockwise or anticlockwise.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -edge : edge;
  };
}

IconPainter::Shape IconPainter::Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

// Negating cut swaps its inside and outside, and the maximum keeps only points in from and out of
// cut.
IconPainter::Shape IconPainter::Subtract(Shape from, Shape cut) {
  return [from = std::move(from), cut = std::move(cut)](Vector2 p) { return std::max(from(p), -cut(p)); };
}

void addPaintedSprite(Resources& resources, const char* path, const IconPainter& painter) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = painter.finish(path);
  resources.add<Sprite>(path, sprite);
}

}  // namespace dogsim
