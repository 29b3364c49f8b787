/*
 * Draws the reusable parts of the puzzle pictures: bands of colour, clouds, trees, houses, flowers
 * and dogs. Everything is filled straight into the painter that is passed in, so the order of
 * calls decides what covers what. Positions are fractions of the picture with y growing downwards,
 * and standing things are placed by their foot and grow upwards. Dog works out a skeleton from the
 * DogLook and hands its points to the helpers, which lay them out facing right and mirror them
 * through Side at the last moment.
 */
#include "content/puzzle/puzzle_scenery.h"

#include <algorithm>
#include <cmath>

namespace dogsim::puzzle_scenery {
namespace {

using P = IconPainter;

// Must be at least 2, because Sky divides by one less than this.
constexpr int kSkyBands = 14;
constexpr Color kDark = Color::hex(0x2B211C);
constexpr Color kTrunk = Color::hex(0x6D4C41);

/// Mirrors x about `axis` when the dog faces left.
struct Side {
  // The x that stays in place when mirroring. With an axis of 0.5, a point at x = 0.7 moves to
  // 0.3.
  float axis;
  bool left;
  Vector2 operator()(Vector2 p) const { return left ? Vector2{2.0f * axis - p.x, p.y} : p; }
};

// The root is where the tail meets the body. Subtracting from x leads away from the head and
// subtracting from y leads upwards; the mirroring comes after that arithmetic, so the same offsets
// serve both directions.
void Tail(IconPainter& p, const DogLook& look, Vector2 root, float s, const Side& side) {
  const float length = look.tailLength * s;
  switch (look.tail) {
    case TailStyle::Long:
      p.fill(P::Capsule(side(root), side({root.x - length * 0.8f, root.y - length * 0.6f}), 0.035f * s),
             look.coat);
      break;
    case TailStyle::Bushy:
      p.fill(P::Capsule(side(root), side({root.x - length * 0.7f, root.y - length * 0.55f}), 0.08f * s),
             look.coat);
      break;
    // A ring made of two circles around the same centre, painted in the markings colour, whereas
    // the other tails use the coat.
    case TailStyle::Curled:
      p.fill(P::Subtract(P::Circle(side({root.x - length * 0.2f, root.y - length * 0.45f}), length * 0.4f),
                         P::Circle(side({root.x - length * 0.2f, root.y - length * 0.45f}), length * 0.22f)),
             look.markings);
      break;
    case TailStyle::Stub:
      p.fill(P::Circle(side({root.x - 0.03f * s, root.y - 0.02f * s}), 0.06f * s), look.coat);
      break;
  }
}

void Ear(IconPainter& p, const DogLook& look, Vector2 head, float headRadius, const Side& side) {
  // The ear's reach grows with both the ear size and the head. A size of 1 on a head of radius
  // 0.21 gives 0.14, and a head half as large gives 0.07.
  const float e = 0.14f * look.earSize * headRadius / 0.21f;
  const Color colour = look.pattern == CoatPattern::Plain ? look.coat : look.markings;
  switch (look.ears) {
    case EarStyle::Pointed:
      p.fill(P::Triangle(side({head.x - headRadius * 0.7f, head.y - headRadius * 0.5f}),
                         side({head.x - headRadius * 0.35f, head.y - headRadius - e}),
                         side({head.x + headRadius * 0.05f, head.y - headRadius * 0.75f})),
             colour);
      break;
    case EarStyle::Floppy:
      p.fill(P::Capsule(side({head.x - headRadius * 0.4f, head.y - headRadius * 0.6f}),
                        side({head.x - headRadius * 0.65f, head.y + e * 0.5f}), headRadius * 0.3f),
             colour);
      break;
    case EarStyle::Round:
      p.fill(P::Circle(side({head.x - headRadius * 0.45f, head.y - headRadius * 0.8f}), e * 0.5f), colour);
      break;
  }
}

// Paints from the skull outwards: mask, muzzle, nose, eye, then the glint on the eye, and the ear
// last so that it lies over the skull. Offsets are multiples of the radius, which keeps the face
// in proportion at any head size.
void Head(IconPainter& p, const DogLook& look, Vector2 head, float s, const Side& side) {
  const float radius = look.headSize * 0.5f * s;
  const float snout = look.snoutLength * s;
  // A spotted dog keeps a coat-coloured muzzle; every other pattern, plain included, gets the
  // markings colour.
  const Color muzzle = look.pattern == CoatPattern::Spots ? look.coat : look.markings;
  p.fill(P::Circle(side(head), radius), look.coat);
  if (look.pattern == CoatPattern::Mask) {
    p.fill(P::Circle(side({head.x + radius * 0.2f, head.y + radius * 0.25f}), radius * 0.7f), look.markings);
  }
  p.fill(P::Capsule(side({head.x + radius * 0.4f, head.y + radius * 0.3f}),
                    side({head.x + radius * 0.4f + snout, head.y + radius * 0.35f}), radius * 0.38f),
         muzzle);
  p.fill(P::Circle(side({head.x + radius * 0.4f + snout + radius * 0.2f, head.y + radius * 0.15f}),
                   radius * 0.2f),
         kDark);
  p.fill(P::Circle(side({head.x + radius * 0.3f, head.y - radius * 0.2f}), radius * 0.14f), kDark);
  p.fill(P::Circle(side({head.x + radius * 0.34f, head.y - radius * 0.25f}), radius * 0.05f), Color::white());
  Ear(p, look, head, radius, side);
}

// Expects the unmirrored ends of the body and must run after the body is filled. It handles only
// spots and saddle: socks are painted by Legs and the mask by Head.
void Markings(IconPainter& p, const DogLook& look, Vector2 back, Vector2 front, float thickness,
              const Side& side) {
  switch (look.pattern) {
    case CoatPattern::Spots:
      for (float t : {0.2f, 0.5f, 0.8f}) {
        const Vector2 at = Vector2::lerp(back, front, t);
        // The offset staggers the spots from low at the back to high at the front: 0.18 of the
        // thickness down at t = 0.2, none at 0.5, and 0.18 up at 0.8. With a radius of 0.22 they
        // reach 0.4 at most, inside the body's 0.5.
        p.fill(P::Circle(side({at.x, at.y - thickness * 0.2f * (t * 3.0f - 1.5f)}), thickness * 0.22f),
               look.markings);
      }
      break;
    // The offset of 0.21 and the radius of 0.29 add up to 0.5, the body's own radius, so the
    // saddle's upper edge meets the outline without crossing it.
    case CoatPattern::Saddle:
      // Along the top half of the back, inside the body's outline.
      p.fill(P::Capsule(side({back.x, back.y - thickness * 0.21f}),
                        side({front.x, front.y - thickness * 0.21f}), thickness * 0.29f),
             look.markings);
      break;
    default:
      break;
  }
}

void Legs(IconPainter& p, const DogLook& look, Vector2 feet, float s, float bodyY, const Side& side) {
  const float half = look.bodyLength * 0.5f * s;
  const Color socks = look.pattern == CoatPattern::Socks ? look.markings : look.coat;
  // Two legs towards the back and two towards the front, measured from the middle of the dog. They
  // start at the body's centre line, and the body painted afterwards hides their tops.
  for (float x : {-half * 0.75f, -half * 0.45f, half * 0.5f, half * 0.8f}) {
    const Vector2 top{feet.x + x, bodyY};
    const Vector2 bottom{feet.x + x, feet.y - 0.04f * s};
    p.fill(P::Capsule(side(top), side(bottom), 0.06f * s), look.coat);
    // Slightly wider than the leg, 0.062 against 0.06, so no rim of coat colour shows around a
    // sock.
    p.fill(P::Capsule(side({bottom.x, bottom.y - 0.06f * s}), side(bottom), 0.062f * s), socks);
  }
}

}  // namespace

// The box runs from -0.1 to 1.1 across, which keeps its side edges out of the picture. If to is
// smaller than from, the height becomes zero instead of negative.
void Band(IconPainter& p, float from, float to, Color colour) {
  p.fill(P::RoundedBox({0.5f, (from + to) * 0.5f}, {0.6f, std::max(0.0f, (to - from) * 0.5f)}, 0.0f), colour);
}

// Approximates a gradient with flat strips, the first exactly top and the last exactly bottom. A
// horizon of 0.56 gives strips of 0.04, and the overlap carries the last one to 0.564, so the
// ground should be painted afterwards.
void Sky(IconPainter& p, Color top, Color bottom, float horizon) {
  const float step = horizon / static_cast<float>(kSkyBands);
  for (int i = 0; i < kSkyBands; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kSkyBands - 1);
    // Bands overlap by a little so no seam shows between them.
    Band(p, static_cast<float>(i) * step, static_cast<float>(i + 1) * step + 0.004f,
         Color::lerp(top, bottom, t));
  }
}

void Ground(IconPainter& p, float from, Color colour) { Band(p, from, 1.1f, colour); }

// Gives a value that is negative inside, zero on the edge and positive outside. Scaling by the
// smaller radius makes it a true distance along the short axis but too small along the long one:
// with radii 0.5 and 0.13, a point 0.25 past the long end yields 0.065. Both radii must be above
// zero. The lambda copies its inputs, since the shape outlives this call.
IconPainter::Shape Ellipse(Vector2 centre, Vector2 radii) {
  const float smaller = std::min(radii.x, radii.y);
  return [=](Vector2 at) {
    const Vector2 d{(at.x - centre.x) / radii.x, (at.y - centre.y) / radii.y};
    return (d.magnitude() - 1.0f) * smaller;
  };
}

void Cloud(IconPainter& p, Vector2 centre, float size) {
  const Color white = Color::hex(0xFFFFFF, 0.95f);
  // The three puffs are joined into one shape and filled once. As the white is slightly
  // transparent, separate fills would show where they overlap.
  p.fill(P::Union(P::Union(P::Circle({centre.x - size * 0.5f, centre.y + size * 0.1f}, size * 0.35f),
                           P::Circle({centre.x, centre.y - size * 0.1f}, size * 0.45f)),
                  P::Circle({centre.x + size * 0.5f, centre.y + size * 0.12f}, size * 0.32f)),
         white);
}

void Sun(IconPainter& p, Vector2 centre, float radius, Color colour) {
  // The halo takes the sun's colour at 0.3 opacity and goes first, so the solid disc covers its
  // middle.
  p.fill(P::Circle(centre, radius * 1.35f), Color{colour.r, colour.g, colour.b, 0.3f});
  p.fill(P::Circle(centre, radius), colour);
}

// The crown starts low enough to hide the trunk's end at 0.6 of the height, and its top reaches
// 0.98, so height is very nearly the full size of the tree.
void Tree(IconPainter& p, Vector2 base, float height) {
  p.fill(P::Capsule(base, {base.x, base.y - height * 0.6f}, height * 0.06f), kTrunk);
  const float r = height * 0.26f;
  p.fill(P::Union(P::Union(P::Circle({base.x, base.y - height * 0.72f}, r),
                           P::Circle({base.x - r * 0.7f, base.y - height * 0.55f}, r * 0.8f)),
                  P::Circle({base.x + r * 0.7f, base.y - height * 0.58f}, r * 0.85f)),
         Color::hex(0x43A047));
  p.fill(P::Circle({base.x - r * 0.3f, base.y - height * 0.8f}, r * 0.45f), Color::hex(0x66BB6A));
}

void Pine(IconPainter& p, Vector2 base, float height, bool snowy) {
  p.fill(P::Capsule(base, {base.x, base.y - height * 0.2f}, height * 0.04f), kTrunk);
  for (int tier = 0; tier < 3; ++tier) {
    // Each tier begins higher and is narrower. In parts of the height, the tiers span 0.12 to
    // 0.52, 0.37 to 0.77 and 0.62 to 1.02, so each one overlaps the tier below by 0.15 and no gap
    // opens.
    const float bottom = base.y - height * (0.12f + 0.25f * static_cast<float>(tier));
    const float half = height * (0.3f - 0.07f * static_cast<float>(tier));
    const Vector2 tip{base.x, bottom - height * 0.4f};
    p.fill(P::Triangle({base.x - half, bottom}, {base.x + half, bottom}, tip), Color::hex(0x2E7D32));
    if (snowy) {
      // The cap goes down 0.18 of the tier's 0.4, which is 0.45 of the way, and takes 0.45 of its
      // half width, so its sides run exactly along the tier's edges.
      p.fill(P::Triangle({base.x - half * 0.45f, tip.y + height * 0.18f},
                         {base.x + half * 0.45f, tip.y + height * 0.18f}, tip),
             Color::hex(0xFAFAFA));
    }
  }
}

void Doghouse(IconPainter& p, Vector2 base, float width, Color walls) {
  const float h = width * 0.7f;
  p.fill(P::RoundedBox({base.x, base.y - h * 0.5f}, {width * 0.5f, h * 0.5f}, width * 0.02f), walls);
  p.fill(P::Triangle({base.x - width * 0.62f, base.y - h}, {base.x + width * 0.62f, base.y - h},
                     {base.x, base.y - h - width * 0.45f}),
         Color::hex(0x5D4037));
  p.fill(P::Union(P::Circle({base.x, base.y - h * 0.45f}, width * 0.18f),
                  P::RoundedBox({base.x, base.y - h * 0.22f}, {width * 0.18f, h * 0.22f}, 0.0f)),
         Color::hex(0x3E2723));
}

void Flower(IconPainter& p, Vector2 at, Color petals) {
  p.fill(P::Capsule(at, {at.x, at.y + 0.05f}, 0.004f), Color::hex(0x2E7D32));
  // The step is a fifth of a turn. The limit of 6.28 lies just under five steps, 6.283, so the
  // loop ends after five petals instead of painting the first one twice.
  for (float angle = 0.0f; angle < 6.28f; angle += 1.2566f) {
    p.fill(P::Circle({at.x + std::cos(angle) * 0.012f, at.y + std::sin(angle) * 0.012f}, 0.01f), petals);
  }
  p.fill(P::Circle(at, 0.008f), Color::hex(0xFFEB3B));
}

// The point feet is the middle of the dog at ground level and also the mirror axis, so turning the
// dog keeps it on the same spot.
void Dog(IconPainter& p, const DogLook& look, Vector2 feet, float scale, bool facingLeft) {
  const Side side{feet.x, facingLeft};
  const float half = look.bodyLength * 0.5f * scale;
  const float thickness = look.bodyHeight * scale;
  // The body's centre line is a leg plus half a body above the feet. A leg length of 0.3 and a
  // body height of 0.4 at scale 0.34 put it 0.17 higher.
  const float bodyY = feet.y - (look.legLength + look.bodyHeight * 0.5f) * scale;
  const Vector2 back{feet.x - half * 0.7f, bodyY};
  const Vector2 front{feet.x + half * 0.7f, bodyY - thickness * 0.05f};
  Tail(p, look, {back.x - thickness * 0.3f, bodyY - thickness * 0.25f}, scale, side);
  // Tail and legs come before the body so that it covers where they join. The markings must follow
  // the body, and the neck and head come last, over any marking near the front.
  Legs(p, look, feet, scale, bodyY, side);
  p.fill(P::Capsule(side(back), side(front), thickness * 0.5f), look.coat);
  Markings(p, look, back, front, thickness, side);
  const Vector2 head{front.x + thickness * 0.35f, bodyY - thickness * 0.5f - look.headSize * 0.35f * scale};
  p.fill(P::Capsule(side(front), side(head), thickness * 0.32f), look.coat);
  Head(p, look, head, scale, side);
}

}  // namespace dogsim::puzzle_scenery
