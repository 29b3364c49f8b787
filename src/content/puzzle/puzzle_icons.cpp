/*
 * Paints small pictures out of simple shapes and keeps the resulting sprites in the current
 * Resources, so that asking again for a picture returns the stored sprite. Control runs from a
 * public function through Painted, which looks up a path and calls a paint function on a miss.
 * Shapes use coordinates from 0 to 1 with y growing downwards, and later fills cover earlier ones.
 */
#include "content/puzzle/puzzle_icons.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "content/art/icon_painter.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"

namespace dogsim {
namespace {

using P = IconPainter;

constexpr int kIconSize = 96;
constexpr int kBurstSize = 192;
constexpr Color kInk = Color::hex(0xFFFFFF);
constexpr Color kMutedCross = Color::hex(0xEF5350);
constexpr Color kTile = Color::hex(0x546E7A);

// The path alone identifies a picture: on a hit, size and paint are ignored. Any two pictures that
// should look different therefore need different paths.
std::shared_ptr<Sprite> Painted(const std::string& path, int size,
                                const std::function<void(IconPainter&)>& paint) {
  Resources& resources = Resources::current();
  if (auto known = resources.find<Sprite>(path)) return known;
  IconPainter painter(size);
  paint(painter);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = painter.finish(path);
  resources.add<Sprite>(path, sprite);
  return sprite;
}

void Note(IconPainter& p) {
  p.fill(P::Circle({0.33f, 0.72f}, 0.12f), kInk);
  p.fill(P::Circle({0.7f, 0.64f}, 0.12f), kInk);
  p.fill(P::Capsule({0.43f, 0.72f}, {0.43f, 0.22f}, 0.035f), kInk);
  p.fill(P::Capsule({0.8f, 0.64f}, {0.8f, 0.14f}, 0.035f), kInk);
  p.fill(P::Capsule({0.43f, 0.22f}, {0.8f, 0.14f}, 0.06f), kInk);
}

void Speaker(IconPainter& p) {
  p.fill(P::RoundedBox({0.26f, 0.5f}, {0.1f, 0.12f}, 0.02f), kInk);
  p.fill(P::Triangle({0.26f, 0.5f}, {0.56f, 0.18f}, {0.56f, 0.82f}), kInk);
  p.fill(P::Subtract(P::Subtract(P::Circle({0.56f, 0.5f}, 0.3f), P::Circle({0.56f, 0.5f}, 0.23f)),
                     P::RoundedBox({0.5f, 0.5f}, {0.12f, 0.5f}, 0.0f)),
         kInk);
}

void Muted(IconPainter& p) { p.fill(P::Capsule({0.15f, 0.85f}, {0.85f, 0.15f}, 0.06f), kMutedCross); }

// The half extents of 0.5 reach all four edges, so only the rounded corners leave room for
// something underneath to show.
void Tile(IconPainter& p) { p.fill(P::RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0.17f), kTile); }

/// The picture, and the picture crossed out; on a tile when `tiled`.
std::vector<std::shared_ptr<Sprite>> Pair(const std::string& name, void (*paint)(IconPainter&), bool tiled) {
  // Music on a tile gives "Puzzle/Icons/MusicTile", and its crossed-out partner adds "Muted" at
  // the end, so the tiled and plain pairs never share a path.
  const std::string path = "Puzzle/Icons/" + name + (tiled ? "Tile" : "");
  // Builds a paint function for one of the two states. The inner lambda copies muted, because that
  // parameter is gone by the time Painted calls it.
  const auto painted = [paint, tiled](bool muted) {
    return [paint, tiled, muted](IconPainter& p) {
      if (tiled) Tile(p);
      paint(p);
      if (muted) Muted(p);
    };
  };
  return {Painted(path, kIconSize, painted(false)), Painted(path + "Muted", kIconSize, painted(true))};
}

}  // namespace

std::vector<std::shared_ptr<Sprite>> puzzleMusicSprites() { return Pair("Music", Note, false); }

std::vector<std::shared_ptr<Sprite>> puzzleSoundSprites() { return Pair("Sound", Speaker, false); }

std::vector<std::shared_ptr<Sprite>> puzzleMusicTiles() { return Pair("Music", Note, true); }

std::vector<std::shared_ptr<Sprite>> puzzleSoundTiles() { return Pair("Sound", Speaker, true); }

std::shared_ptr<Sprite> puzzleBurstSprite(Color colour) {
  char path[64];
  // The colour becomes part of the path, so each burst colour is stored apart. Channels are cut to
  // whole numbers: 0.5 becomes 127 and is written as 7F.
  std::snprintf(path, sizeof path, "Puzzle/Icons/Burst%02X%02X%02X", static_cast<unsigned>(colour.r * 255.0f),
                static_cast<unsigned>(colour.g * 255.0f), static_cast<unsigned>(colour.b * 255.0f));
  return Painted(path, kBurstSize, [colour](IconPainter& p) {
    constexpr int kRays = 12;
    for (int ray = 0; ray < kRays; ++ray) {
      // Twelve rays stand 30 degrees apart. Each runs from 0.16 to 0.38 from the centre, and its
      // spark at 0.45 with radius 0.03 ends at 0.48, just inside the picture's edge at 0.5.
      const float angle = static_cast<float>(ray) * 6.2832f / kRays;
      const Vector2 direction{std::cos(angle), std::sin(angle)};
      p.fill(
          P::Capsule(Vector2{0.5f, 0.5f} + direction * 0.16f, Vector2{0.5f, 0.5f} + direction * 0.38f, 0.02f),
          colour);
      p.fill(P::Circle(Vector2{0.5f, 0.5f} + direction * 0.45f, 0.03f), colour);
    }
    p.fill(P::Circle({0.5f, 0.5f}, 0.06f), Color::hex(0xFFFDE7));
  });
}

}  // namespace dogsim
