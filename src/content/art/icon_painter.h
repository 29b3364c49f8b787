#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/texture.h"
#include "platform/engine/vector2.h"

namespace dogsim {

class Resources;

/// Paints small square pictures (icons) from simple shapes with smooth
/// edges. Shapes are signed distances in unit coordinates: (0, 0) is the
/// top-left corner, (1, 1) the bottom-right; negative inside. A shape may
/// report less than the true distance to its edge, never more.
class IconPainter {
 public:
  using Shape = std::function<float(Vector2)>;

  explicit IconPainter(int size);

  /// Blends `color` over the picture wherever the shape covers a pixel.
  void fill(const Shape& shape, Color color);
  /// The picture as a texture named `name`.
  std::shared_ptr<Texture2D> finish(std::string name) const;

  static Shape Circle(Vector2 centre, float radius);
  static Shape Capsule(Vector2 from, Vector2 to, float radius);
  static Shape RoundedBox(Vector2 centre, Vector2 halfSize, float cornerRadius);
  static Shape Triangle(Vector2 a, Vector2 b, Vector2 c);
  static Shape Union(Shape a, Shape b);
  static Shape Subtract(Shape from, Shape cut);

 private:
  /// Pixels a side of the squares a fill looks at first.
  static constexpr int kBlock = 8;

  void fillBlock(const Shape& shape, Color color, int left, int top);
  Color& pixelAt(int x, int y);
  static void blend(Color& under, Color color, float coverage);

  int size_;
  std::vector<Color> pixels_;
};

/// Registers the painter's picture as the sprite `path`.
void addPaintedSprite(Resources& resources, const char* path, const IconPainter& painter);

}  // namespace dogsim
