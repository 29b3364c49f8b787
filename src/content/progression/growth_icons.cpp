/*
 * Paints the icons from simple shapes and registers each as a sprite under its name in
 * growth_icons. Positions are fractions of the icon's side with y growing downwards, and boxes are
 * given as centre, half size and corner radius. Later fills cover earlier ones, so the order of
 * the calls in each painter decides what stays visible. The two chest pictures share one body so
 * that they match when one replaces the other.
 */
#include "content/progression/growth_icons.h"

#include "content/art/icon_painter.h"
#include "platform/engine/resources.h"

namespace dogsim {

namespace {

constexpr int kIconSize = 128;
using P = IconPainter;

constexpr Color kWood = Color::hex(0x8D6E63);
constexpr Color kWoodDark = Color::hex(0x5D4037);
constexpr Color kGold = Color::hex(0xFFCA28);
constexpr Color kGoldDark = Color::hex(0xF9A825);

void ChestBody(IconPainter& p) {
  // The dark box reaches 0.04 further than the lighter one on all sides, which leaves an outline.
  p.fill(P::RoundedBox({0.5f, 0.66f}, {0.4f, 0.22f}, 0.05f), kWoodDark);
  p.fill(P::RoundedBox({0.5f, 0.66f}, {0.36f, 0.18f}, 0.04f), kWood);
  p.fill(P::RoundedBox({0.5f, 0.66f}, {0.04f, 0.22f}, 0.01f), kGold);
}

IconPainter Chest() {
  IconPainter p(kIconSize);
  ChestBody(p);
  p.fill(P::RoundedBox({0.5f, 0.38f}, {0.4f, 0.12f}, 0.1f), kWoodDark);
  p.fill(P::RoundedBox({0.5f, 0.38f}, {0.36f, 0.09f}, 0.08f), kWood);
  p.fill(P::RoundedBox({0.5f, 0.38f}, {0.04f, 0.12f}, 0.01f), kGold);
  // Painted last so that the lock lies across the seam: it spans y 0.43 to 0.57, over both the lid
  // and the body.
  p.fill(P::RoundedBox({0.5f, 0.5f}, {0.08f, 0.07f}, 0.02f), kGoldDark);
  return p;
}

IconPainter ChestOpen() {
  IconPainter p(kIconSize);
  p.fill(P::RoundedBox({0.5f, 0.24f}, {0.4f, 0.08f}, 0.06f), kWoodDark);
  p.fill(P::RoundedBox({0.5f, 0.47f}, {0.34f, 0.05f}, 0.02f), Color::hex(0x3E2723));
  for (float x : {0.36f, 0.5f, 0.64f}) p.fill(P::Circle({x, 0.46f}, 0.07f), kGold);
  // The body must come after the coins. They span y 0.39 to 0.53 and the body starts at 0.44, so
  // just their tops show, as if they lay inside.
  ChestBody(p);
  return p;
}

IconPainter Gift() {
  IconPainter p(kIconSize);
  p.fill(P::RoundedBox({0.5f, 0.62f}, {0.36f, 0.26f}, 0.06f), Color::hex(0xEF5350));
  p.fill(P::RoundedBox({0.5f, 0.4f}, {0.42f, 0.08f}, 0.04f), Color::hex(0xE53935));
  // The ribbon runs from y 0.32 to 0.88, exactly from the top of the lid to the bottom of the box.
  p.fill(P::RoundedBox({0.5f, 0.6f}, {0.06f, 0.28f}, 0.01f), kGold);
  p.fill(P::Circle({0.38f, 0.24f}, 0.1f), kGold);
  p.fill(P::Circle({0.62f, 0.24f}, 0.1f), kGold);
  return p;
}

IconPainter Check() {
  IconPainter p(kIconSize);
  p.fill(P::Circle({0.5f, 0.5f}, 0.46f), Color::hex(0x66BB6A));
  // Both strokes share the point (0.44, 0.66), so the tick has no gap at its corner.
  p.fill(P::Capsule({0.3f, 0.52f}, {0.44f, 0.66f}, 0.06f), Color::white());
  p.fill(P::Capsule({0.44f, 0.66f}, {0.72f, 0.36f}, 0.06f), Color::white());
  return p;
}

IconPainter Trophy() {
  IconPainter p(kIconSize);
  // The circle spans y 0 to 0.6 and the box removes everything above 0.2, leaving a bowl with a
  // flat rim.
  P::Shape cup = P::Subtract(P::Circle({0.5f, 0.3f}, 0.3f), P::RoundedBox({0.5f, 0.1f}, {0.4f, 0.1f}, 0.0f));
  // The handles are rings painted before the cup, which then hides their inner sides.
  p.fill(P::Subtract(P::Circle({0.22f, 0.34f}, 0.12f), P::Circle({0.22f, 0.34f}, 0.06f)), kGoldDark);
  p.fill(P::Subtract(P::Circle({0.78f, 0.34f}, 0.12f), P::Circle({0.78f, 0.34f}, 0.06f)), kGoldDark);
  p.fill(cup, kGold);
  p.fill(P::RoundedBox({0.5f, 0.66f}, {0.06f, 0.1f}, 0.02f), kGoldDark);
  p.fill(P::RoundedBox({0.5f, 0.82f}, {0.22f, 0.07f}, 0.03f), kWoodDark);
  return p;
}

IconPainter Target() {
  IconPainter p(kIconSize);
  // Discs go from largest to smallest; in another order a larger disc would cover the smaller
  // ones.
  p.fill(P::Circle({0.5f, 0.5f}, 0.44f), Color::hex(0xEF5350));
  p.fill(P::Circle({0.5f, 0.5f}, 0.32f), Color::white());
  p.fill(P::Circle({0.5f, 0.5f}, 0.2f), Color::hex(0xEF5350));
  p.fill(P::Circle({0.5f, 0.5f}, 0.08f), Color::white());
  return p;
}

IconPainter Calendar() {
  IconPainter p(kIconSize);
  p.fill(P::RoundedBox({0.5f, 0.56f}, {0.38f, 0.34f}, 0.08f), Color::white());
  p.fill(P::RoundedBox({0.5f, 0.3f}, {0.38f, 0.1f}, 0.06f), Color::hex(0xEF5350));
  for (float x : {0.34f, 0.66f}) p.fill(P::Capsule({x, 0.14f}, {x, 0.28f}, 0.04f), Color::hex(0x5D4037));
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Gives three columns at x 0.3, 0.5 and 0.7 and two rows at y 0.54 and 0.72.
      const Vector2 centre{0.3f + 0.2f * static_cast<float>(column), 0.54f + 0.18f * static_cast<float>(row)};
      p.fill(P::RoundedBox(centre, {0.06f, 0.05f}, 0.02f), Color::hex(0xFFA726));
    }
  }
  return p;
}

IconPainter Lock() {
  IconPainter p(kIconSize);
  // With a radius equal to its half size the outer box is a circle. The cutout ends at y 0.52,
  // below the body's top edge at 0.42, so the body closes the shackle's lower end.
  p.fill(P::Subtract(P::RoundedBox({0.5f, 0.36f}, {0.22f, 0.22f}, 0.22f),
                     P::RoundedBox({0.5f, 0.38f}, {0.12f, 0.14f}, 0.12f)),
         Color::white());
  p.fill(P::RoundedBox({0.5f, 0.66f}, {0.32f, 0.24f}, 0.06f), Color::white());
  p.fill(P::Circle({0.5f, 0.62f}, 0.06f), Color::hex(0x616161));
  p.fill(P::RoundedBox({0.5f, 0.72f}, {0.025f, 0.08f}, 0.02f), Color::hex(0x616161));
  return p;
}

IconPainter Camera() {
  IconPainter p(kIconSize);
  p.fill(P::RoundedBox({0.5f, 0.56f}, {0.4f, 0.27f}, 0.07f), Color::hex(0x546E7A));
  p.fill(P::RoundedBox({0.38f, 0.27f}, {0.12f, 0.06f}, 0.03f), Color::hex(0x546E7A));
  p.fill(P::Circle({0.5f, 0.56f}, 0.19f), Color::white());
  p.fill(P::Circle({0.5f, 0.56f}, 0.13f), Color::hex(0x29B6F6));
  p.fill(P::Circle({0.76f, 0.4f}, 0.04f), Color::hex(0xFFCA28));
  return p;
}

IconPainter Star() {
  IconPainter p(kIconSize);
  // Two mirrored triangles share the top tip and reach the lower and side tips; the third joins
  // the side tips and fills what is left of the arms.
  P::Shape star = P::Union(P::Triangle({0.5f, 0.08f}, {0.24f, 0.86f}, {0.9f, 0.38f}),
                           P::Triangle({0.5f, 0.08f}, {0.76f, 0.86f}, {0.1f, 0.38f}));
  star = P::Union(star, P::Triangle({0.1f, 0.38f}, {0.9f, 0.38f}, {0.5f, 0.68f}));
  p.fill(star, kGold);
  return p;
}

}  // namespace

void registerGrowthIcons(Resources& resources) {
  addPaintedSprite(resources, growth_icons::kChest, Chest());
  addPaintedSprite(resources, growth_icons::kChestOpen, ChestOpen());
  addPaintedSprite(resources, growth_icons::kGift, Gift());
  addPaintedSprite(resources, growth_icons::kCheck, Check());
  addPaintedSprite(resources, growth_icons::kTrophy, Trophy());
  addPaintedSprite(resources, growth_icons::kTarget, Target());
  addPaintedSprite(resources, growth_icons::kCalendar, Calendar());
  addPaintedSprite(resources, growth_icons::kLock, Lock());
  // The picture under this name is a camera, not a share symbol.
  addPaintedSprite(resources, growth_icons::kShare, Camera());
  addPaintedSprite(resources, growth_icons::kStar, Star());
}

}  // namespace dogsim
