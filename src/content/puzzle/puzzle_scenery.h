#pragma once

#include "content/art/icon_painter.h"
#include "content/dogs/dog_look.h"

namespace dogsim::puzzle_scenery {

/// Pieces of the puzzle pictures, painted in the painter's unit square
/// ((0, 0) top left, y down). Sizes are fractions of the picture.

/// Horizontal bands from `top` at y = 0 to `bottom` at y = `horizon`.
void Sky(IconPainter& p, Color top, Color bottom, float horizon);
/// Ground from y = `from` down to the bottom edge.
void Ground(IconPainter& p, float from, Color colour);
void Band(IconPainter& p, float from, float to, Color colour);
IconPainter::Shape Ellipse(Vector2 centre, Vector2 radii);
void Cloud(IconPainter& p, Vector2 centre, float size);
void Sun(IconPainter& p, Vector2 centre, float radius, Color colour);
/// A round-crowned tree standing on `base`.
void Tree(IconPainter& p, Vector2 base, float height);
/// A pine standing on `base`, with snow on its branches when `snowy`.
void Pine(IconPainter& p, Vector2 base, float height, bool snowy);
void Doghouse(IconPainter& p, Vector2 base, float width, Color walls);
void Flower(IconPainter& p, Vector2 at, Color petals);
/// A dog seen from the side, standing on `feet`; `scale` is picture units
/// per metre of the dog. Faces right unless `facingLeft`.
void Dog(IconPainter& p, const DogLook& look, Vector2 feet, float scale, bool facingLeft = false);

}  // namespace dogsim::puzzle_scenery
