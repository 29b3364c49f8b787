/*
 * Paints a round badge with a dog's face for each roster entry and registers it as a sprite. All
 * positions are fractions of the picture, with y growing downwards, since the ears have smaller
 * values than the mouth. paintPortrait works from back to front: backdrop, ears, head, coat
 * pattern, then face. Changing that order would let the head cover its markings or the markings
 * cover the eyes.
 */
#include "content/dogs/dog_portraits.h"

#include <memory>

#include "content/art/icon_painter.h"
#include "content/dogs/dog_roster.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"

namespace dogsim {
namespace {

using P = IconPainter;
constexpr int kPortraitSize = 160;
constexpr Color kDark = Color::hex(0x2B211C);

// Round ears take the markings colour whatever the pattern is; floppy and pointed ears do so only
// with Spots or Saddle.
Color earColour(const DogLook& look) {
  const bool marked = look.pattern == CoatPattern::Spots || look.pattern == CoatPattern::Saddle ||
                      look.ears == EarStyle::Round;
  return marked ? look.markings : look.coat;
}

void paintEars(IconPainter& p, const DogLook& look) {
  // An ear size of 1.35 gives s = 0.135, so a pointed tip lands at y = 0.38 - 0.351 = 0.029. Much
  // larger pointed ears would run off the top.
  const float s = 0.1f * look.earSize;
  for (float side : {-1.0f, 1.0f}) {
    // The side factor mirrors the offsets about the middle, giving ear centres at x = 0.3 and 0.7.
    const float x = 0.5f + side * 0.2f;
    switch (look.ears) {
      case EarStyle::Pointed:
        p.fill(P::Triangle({x - side * 0.1f, 0.36f}, {x + side * 0.04f, 0.38f - s * 2.6f},
                           {x + side * 0.1f, 0.42f}),
               earColour(look));
        break;
      case EarStyle::Floppy:
        p.fill(P::Capsule({x + side * 0.04f, 0.34f}, {x + side * 0.1f, 0.6f}, s * 0.9f), earColour(look));
        break;
      case EarStyle::Round:
        p.fill(P::Circle({x + side * 0.02f, 0.28f}, s * 1.1f), earColour(look));
        break;
    }
  }
}

void paintPattern(IconPainter& p, const DogLook& look) {
  switch (look.pattern) {
    case CoatPattern::Plain:
      break;
    case CoatPattern::Spots:
      for (Vector2 spot :
           {Vector2{0.36f, 0.36f}, Vector2{0.64f, 0.4f}, Vector2{0.58f, 0.3f}, Vector2{0.33f, 0.56f}}) {
        p.fill(P::Circle(spot, 0.035f), look.markings);
      }
      break;
    case CoatPattern::Saddle:
      // Cutting away the same circle moved down by 0.12 leaves a crescent on top of the head, from
      // y = 0.2 to 0.32 at the middle.
      p.fill(P::Subtract(P::Circle({0.5f, 0.5f}, 0.3f), P::Circle({0.5f, 0.62f}, 0.3f)), look.markings);
      break;
    case CoatPattern::Socks:
      p.fill(P::Capsule({0.5f, 0.3f}, {0.5f, 0.58f}, 0.045f), look.markings);
      break;
    case CoatPattern::Mask:
      p.fill(P::Union(P::Circle({0.5f, 0.66f}, 0.19f), P::Capsule({0.5f, 0.32f}, {0.5f, 0.55f}, 0.05f)),
             look.markings);
      // These patches surround the eyes, which paintFace draws on top later.
      p.fill(P::Circle({0.4f, 0.44f}, 0.06f), look.markings);
      p.fill(P::Circle({0.6f, 0.44f}, 0.06f), look.markings);
      break;
  }
}

void paintFace(IconPainter& p, const DogLook& look) {
  // A snout length of 0.2 gives a muzzle radius of 0.106, and 0.32 gives about 0.128.
  const float muzzle = 0.07f + look.snoutLength * 0.18f;
  // A spotted dog keeps its coat colour here, so the dark nose and mouth stay visible even when
  // its markings are nearly black.
  const Color snout = look.pattern == CoatPattern::Spots ? look.coat : look.markings;
  p.fill(P::Capsule({0.5f - muzzle * 0.6f, 0.66f}, {0.5f + muzzle * 0.6f, 0.66f}, muzzle), snout);
  p.fill(P::Circle({0.5f, 0.61f}, 0.045f), kDark);
  p.fill(P::Capsule({0.46f, 0.7f}, {0.54f, 0.7f}, 0.008f), kDark);
  p.fill(P::Capsule({0.5f, 0.65f}, {0.5f, 0.7f}, 0.008f), kDark);
  p.fill(P::Circle({0.5f, 0.75f}, 0.03f), Color::hex(0xE57373));
  for (float x : {0.4f, 0.6f}) {
    p.fill(P::Circle({x, 0.46f}, 0.036f), kDark);
    // Both highlights shift the same way, up and to the right, rather than being mirrored.
    p.fill(P::Circle({x + 0.012f, 0.448f}, 0.011f), Color::white());
  }
}

std::shared_ptr<Sprite> paintPortrait(const std::string& path, const DogLook& look) {
  IconPainter p(kPortraitSize);
  p.fill(P::Circle({0.5f, 0.5f}, 0.49f), Color::hex(0xE6F4FF));
  p.fill(P::Circle({0.5f, 0.5f}, 0.45f), Color::hex(0x8EC9F0));
  paintEars(p, look);
  p.fill(P::Circle({0.5f, 0.52f}, 0.28f), look.coat);
  paintPattern(p, look);
  paintFace(p, look);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = p.finish(path);
  return sprite;
}

}  // namespace

void registerDogPortraits(Resources& resources) {
  for (int i = 0; i < dog_roster::kCount; ++i) {
    const std::string path = dog_roster::portraitPath(i);
    resources.add<Sprite>(path, paintPortrait(path, dog_roster::dogs()[static_cast<std::size_t>(i)].look));
  }
}

}  // namespace dogsim
