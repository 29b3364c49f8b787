/*
 * Paints the loading screen's paw badge in code and registers it as a sprite.
 */
#include "content/loading/loading_pictures.h"

#include "content/art/icon_painter.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"

namespace dogsim {
namespace {

constexpr int kPictureSize = 256;
using P = IconPainter;

constexpr Color kBadge = Color::hex(0xFFFFFF);
constexpr Color kBadgeRim = Color::hex(0xFFA726);
constexpr Color kPad = Color::hex(0x5D4037);

IconPainter Paw() {
  IconPainter p(kPictureSize);
  // Later fills cover earlier ones, so the order matters: the smaller white disc leaves a rim 0.04
  // of the picture wide, about 10 pixels of 256.
  p.fill(P::Circle({0.5f, 0.5f}, 0.48f), kBadgeRim);
  p.fill(P::Circle({0.5f, 0.5f}, 0.44f), kBadge);
  P::Shape pad = P::Union(P::Circle({0.41f, 0.66f}, 0.12f), P::Circle({0.59f, 0.66f}, 0.12f));
  pad = P::Union(pad, P::RoundedBox({0.5f, 0.68f}, {0.14f, 0.08f}, 0.08f));
  p.fill(pad, kPad);
  p.fill(P::Circle({0.25f, 0.45f}, 0.07f), kPad);
  p.fill(P::Circle({0.4f, 0.32f}, 0.075f), kPad);
  p.fill(P::Circle({0.6f, 0.32f}, 0.075f), kPad);
  p.fill(P::Circle({0.75f, 0.45f}, 0.07f), kPad);
  return p;
}

}  // namespace

void registerLoadingPictures(Resources& resources) {
  // Makes repeat calls harmless: once the sprite is registered, it is kept and not painted again.
  if (resources.find<Sprite>(loading_pictures::kPaw)) return;
  addPaintedSprite(resources, loading_pictures::kPaw, Paw());
}

}  // namespace dogsim
