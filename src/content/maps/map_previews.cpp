/*
 * Paints one picture per map in coordinates from 0 to 1, with y growing downwards. Each picture
 * starts from Sky, gets its Ground, then its details, and Finish turns the painter into a named
 * sprite. Later shapes cover earlier ones, so the order of the fills is the order of depth, from
 * far to near.
 */
#include "content/maps/map_previews.h"

#include "content/art/icon_painter.h"
#include "platform/engine/sprite.h"

namespace dogsim::map_previews {
namespace {

using P = IconPainter;
constexpr int kSize = 256;
constexpr Color kSkyTop = Color::hex(0x8EC9F0);
constexpr Color kHorizon = Color::hex(0xE6F4FF);

IconPainter Sky() {
  IconPainter p(kSize);
  p.fill(P::RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0.06f), kSkyTop);
  // The band runs from y 0.42 to 0.82; its lower edge is hidden later by the near ground, which
  // starts at 0.7.
  p.fill(P::RoundedBox({0.5f, 0.62f}, {0.5f, 0.2f}, 0.0f), kHorizon);
  p.fill(P::Circle({0.8f, 0.2f}, 0.08f), Color::hex(0xFFF59D));
  return p;
}

/// Rolling ground from the horizon down to the picture's foot.
void Ground(IconPainter& p, Color far, Color near) {
  // Only the tops of the two big circles show, at y 0.55 and 0.58, as low hills behind the near
  // strip.
  p.fill(P::Circle({0.25f, 1.25f}, 0.7f), far);
  p.fill(P::Circle({0.85f, 1.3f}, 0.72f), far);
  p.fill(P::RoundedBox({0.5f, 0.85f}, {0.5f, 0.15f}, 0.06f), near);
}

void Pine(IconPainter& p, float x, float foot, float height, bool snowy) {
  p.fill(P::Triangle({x - height * 0.3f, foot}, {x, foot - height}, {x + height * 0.3f, foot}),
         Color::hex(0x2E7D32));
  if (snowy) {
    // The cap keeps inside the tree's outline: at 0.66 of the height the tree is 0.102 of the
    // height to each side, the cap 0.1.
    p.fill(P::Triangle({x - height * 0.1f, foot - height * 0.66f}, {x, foot - height},
                       {x + height * 0.1f, foot - height * 0.66f}),
           Color::hex(0xFAFAFA));
  }
}

void House(IconPainter& p, float x, float foot, float width, Color walls, Color roof) {
  // The walls are 0.7 of the width high and the roof starts at 0.68, so the overlap leaves no gap
  // between them.
  p.fill(P::RoundedBox({x, foot - width * 0.35f}, {width * 0.5f, width * 0.35f}, 0.005f), walls);
  p.fill(P::Triangle({x - width * 0.6f, foot - width * 0.68f}, {x, foot - width * 1.1f},
                     {x + width * 0.6f, foot - width * 0.68f}),
         roof);
  p.fill(P::RoundedBox({x, foot - width * 0.16f}, {width * 0.1f, width * 0.16f}, 0.004f),
         Color::hex(0x6D4C41));
}

std::shared_ptr<Sprite> Finish(const IconPainter& p, const std::string& path) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = p.finish(path);
  return sprite;
}

}  // namespace

std::shared_ptr<Sprite> town(const std::string& path) {
  IconPainter p = Sky();
  Ground(p, Color::hex(0x9CCC65), Color::hex(0x7CB342));
  House(p, 0.22f, 0.72f, 0.22f, Color::hex(0xFFE0B2), Color::hex(0xD84315));
  House(p, 0.5f, 0.7f, 0.18f, Color::hex(0xB3E5FC), Color::hex(0x546E7A));
  House(p, 0.78f, 0.72f, 0.2f, Color::hex(0xF8BBD0), Color::hex(0xD84315));
  p.fill(P::RoundedBox({0.5f, 0.86f}, {0.5f, 0.07f}, 0.0f), Color::hex(0x616161));
  for (float x : {0.12f, 0.37f, 0.62f, 0.87f}) {
    p.fill(P::RoundedBox({x, 0.86f}, {0.07f, 0.008f}, 0.004f), Color::hex(0xFAFAFA));
  }
  p.fill(P::RoundedBox({0.3f, 0.84f}, {0.09f, 0.035f}, 0.02f), Color::hex(0xE53935));
  p.fill(P::Circle({0.25f, 0.88f}, 0.018f), Color::hex(0x263238));
  p.fill(P::Circle({0.35f, 0.88f}, 0.018f), Color::hex(0x263238));
  return Finish(p, path);
}

std::shared_ptr<Sprite> lakeside(const std::string& path) {
  IconPainter p = Sky();
  Ground(p, Color::hex(0x7CB342), Color::hex(0x689F38));
  p.fill(P::Capsule({0.3f, 0.8f}, {0.75f, 0.8f}, 0.09f), Color::hex(0x26A69A));
  p.fill(P::Capsule({0.42f, 0.78f}, {0.55f, 0.78f}, 0.022f), Color::hex(0x8D6E63));
  for (float x : {0.08f, 0.18f, 0.85f, 0.94f}) Pine(p, x, 0.72f, 0.3f, false);
  // A smaller tree with a higher foot looks farther away; at y 0.64 it stands on the far hill,
  // above the near ground.
  Pine(p, 0.68f, 0.64f, 0.2f, false);
  p.fill(P::Circle({0.14f, 0.9f}, 0.03f), Color::hex(0xA1887F));
  return Finish(p, path);
}

std::shared_ptr<Sprite> snowValley(const std::string& path) {
  IconPainter p = Sky();
  // The mountains come before Ground, which covers their feet. Each snow cap shares its mountain's
  // peak and is slightly narrower than the slope at its base: 0.1 against 0.117 to each side on
  // the left one.
  p.fill(P::Triangle({-0.1f, 0.7f}, {0.3f, 0.22f}, {0.7f, 0.7f}), Color::hex(0xB0BEC5));
  p.fill(P::Triangle({0.35f, 0.7f}, {0.75f, 0.28f}, {1.15f, 0.7f}), Color::hex(0x90A4AE));
  p.fill(P::Triangle({0.2f, 0.36f}, {0.3f, 0.22f}, {0.4f, 0.36f}), Color::hex(0xFAFAFA));
  p.fill(P::Triangle({0.66f, 0.38f}, {0.75f, 0.28f}, {0.84f, 0.38f}), Color::hex(0xFAFAFA));
  Ground(p, Color::hex(0xF5F7FA), Color::hex(0xECEFF1));
  for (float x : {0.1f, 0.2f, 0.88f}) Pine(p, x, 0.76f, 0.26f, true);
  p.fill(P::RoundedBox({0.52f, 0.86f}, {0.12f, 0.025f}, 0.012f), Color::hex(0xC62828));
  p.fill(P::Capsule({0.38f, 0.9f}, {0.66f, 0.9f}, 0.008f), Color::hex(0x5D4037));
  return Finish(p, path);
}

}  // namespace dogsim::map_previews
