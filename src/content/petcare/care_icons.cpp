#include "content/petcare/care_icons.h"

#include "content/art/icon_painter.h"
#include "platform/engine/resources.h"

namespace dogsim {

namespace {

constexpr int kIconSize = 96;
using P = IconPainter;

IconPainter Bone() {
  IconPainter p(kIconSize);
  P::Shape shaft = P::Capsule({0.28f, 0.5f}, {0.72f, 0.5f}, 0.09f);
  for (float x : {0.2f, 0.8f}) {
    shaft = P::Union(shaft, P::Circle({x, 0.4f}, 0.12f));
    shaft = P::Union(shaft, P::Circle({x, 0.6f}, 0.12f));
  }
  p.fill(shaft, Color::hex(0x8D6E63));
  p.fill([shaft](Vector2 q) { return shaft(q) + 0.035f; }, Color::hex(0xFFF3E0));
  return p;
}

IconPainter Moon() {
  IconPainter p(kIconSize);
  p.fill(P::Subtract(P::Circle({0.5f, 0.5f}, 0.38f), P::Circle({0.66f, 0.38f}, 0.32f)), Color::hex(0xFFE082));
  p.fill(P::Circle({0.76f, 0.3f}, 0.045f), Color::hex(0xFFF8E1));
  return p;
}

IconPainter Heart() {
  IconPainter p(kIconSize);
  P::Shape heart = P::Union(P::Circle({0.35f, 0.38f}, 0.19f), P::Circle({0.65f, 0.38f}, 0.19f));
  heart = P::Union(heart, P::Triangle({0.17f, 0.45f}, {0.83f, 0.45f}, {0.5f, 0.86f}));
  p.fill(heart, Color::hex(0xEF5350));
  p.fill(P::Circle({0.33f, 0.34f}, 0.06f), Color::hex(0xFFCDD2, 0.9f));
  return p;
}

IconPainter Play() {
  IconPainter p(kIconSize);
  p.fill(P::Circle({0.5f, 0.5f}, 0.46f), Color::white());
  p.fill(P::Triangle({0.4f, 0.3f}, {0.4f, 0.7f}, {0.72f, 0.5f}), Color::hex(0x7E57C2));
  return p;
}

IconPainter Coin() {
  IconPainter p(kIconSize);
  p.fill(P::Circle({0.5f, 0.5f}, 0.44f), Color::hex(0xF9A825));
  p.fill(P::Circle({0.5f, 0.5f}, 0.35f), Color::hex(0xFFD54F));
  p.fill(P::RoundedBox({0.5f, 0.5f}, {0.06f, 0.2f}, 0.05f), Color::hex(0xF9A825));
  return p;
}

IconPainter Warning() {
  IconPainter p(kIconSize);
  p.fill(P::Circle({0.5f, 0.5f}, 0.46f), Color::white());
  p.fill(P::Capsule({0.5f, 0.24f}, {0.5f, 0.56f}, 0.075f), Color::hex(0x2B211C));
  p.fill(P::Circle({0.5f, 0.75f}, 0.08f), Color::hex(0x2B211C));
  return p;
}

IconPainter Dog() {
  IconPainter p(kIconSize);
  p.fill(P::Capsule({0.22f, 0.25f}, {0.18f, 0.55f}, 0.1f), Color::hex(0x6D4C41));
  p.fill(P::Capsule({0.78f, 0.25f}, {0.82f, 0.55f}, 0.1f), Color::hex(0x6D4C41));
  p.fill(P::Circle({0.5f, 0.5f}, 0.32f), Color::hex(0xC68B59));
  p.fill(P::RoundedBox({0.5f, 0.66f}, {0.16f, 0.12f}, 0.1f), Color::hex(0xF3D9B1));
  p.fill(P::Circle({0.5f, 0.6f}, 0.06f), Color::hex(0x2B211C));
  p.fill(P::Circle({0.38f, 0.44f}, 0.045f), Color::hex(0x2B211C));
  p.fill(P::Circle({0.62f, 0.44f}, 0.045f), Color::hex(0x2B211C));
  return p;
}

IconPainter Supply() {
  IconPainter p(kIconSize);
  p.fill(P::RoundedBox({0.5f, 0.58f}, {0.36f, 0.28f}, 0.08f), Color::hex(0x8D6E63));
  p.fill(P::RoundedBox({0.5f, 0.58f}, {0.08f, 0.28f}, 0.02f), Color::hex(0xEF5350));
  p.fill(P::Circle({0.4f, 0.26f}, 0.1f), Color::hex(0xEF5350));
  p.fill(P::Circle({0.6f, 0.26f}, 0.1f), Color::hex(0xEF5350));
  return p;
}

}  // namespace

void registerCareIcons(Resources& resources) {
  addPaintedSprite(resources, care_icons::kBone, Bone());
  addPaintedSprite(resources, care_icons::kMoon, Moon());
  addPaintedSprite(resources, care_icons::kHeart, Heart());
  addPaintedSprite(resources, care_icons::kPlay, Play());
  addPaintedSprite(resources, care_icons::kCoin, Coin());
  addPaintedSprite(resources, care_icons::kWarning, Warning());
  addPaintedSprite(resources, care_icons::kDog, Dog());
  addPaintedSprite(resources, care_icons::kSupply, Supply());
}

}  // namespace dogsim
