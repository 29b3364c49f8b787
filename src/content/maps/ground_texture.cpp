#include "content/maps/ground_texture.h"

#include "content/art/icon_painter.h"

namespace dogsim {
namespace {

using P = IconPainter;
constexpr int kSize = 128;
constexpr int kPatches = 36;

/// The same patches every run: a fixed sequence of numbers 0..1.
float Sequence(int index) {
  unsigned n = static_cast<unsigned>(index) * 2654435761u + 12345u;
  n ^= n >> 13;
  n *= 1274126177u;
  n ^= n >> 16;
  return static_cast<float>(n % 10000u) / 10000.0f;
}

}  // namespace

std::shared_ptr<Texture2D> paintGroundTexture() {
  IconPainter p(kSize);
  p.fill(P::RoundedBox({0.5f, 0.5f}, {0.6f, 0.6f}, 0.0f), Color::white());
  for (int i = 0; i < kPatches; ++i) {
    const Vector2 centre{Sequence(i * 4), Sequence(i * 4 + 1)};
    const float radius = 0.04f + 0.1f * Sequence(i * 4 + 2);
    const float shade = 0.86f + 0.1f * Sequence(i * 4 + 3);
    const Color patch{shade, shade, shade * 0.97f, 0.6f};
    // Each patch is painted again one tile over on every side, so the tile's edges meet without a seam.
    for (float dx : {-1.0f, 0.0f, 1.0f}) {
      for (float dy : {-1.0f, 0.0f, 1.0f}) {
        p.fill(P::Circle(centre + Vector2{dx, dy}, radius), patch);
      }
    }
  }
  return p.finish("GroundPatches");
}

}  // namespace dogsim
