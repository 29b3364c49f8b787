/*
 * Paints the six puzzle pictures and registers them as textures under the paths from PuzzlePrefs.
 * Each scene function works from back to front, from the sky through the ground and props to the
 * dog, because later fills cover earlier ones. Positions run from 0 to 1 with y growing downwards,
 * and shapes may reach past the edges. paintPuzzlePictures pairs the functions with
 * kPuzzlePictures by position, and Register skips whatever is already there.
 */
#include "content/puzzle/puzzle_pictures.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/dogs/dog_roster.h"
#include "content/puzzle/puzzle_scenery.h"
#include "platform/engine/resources.h"
#include "platform/engine/texture.h"
#include "puzzle/puzzle_prefs.h"

namespace dogsim {
namespace {

using namespace puzzle_scenery;
using P = IconPainter;

constexpr int kPictureSize = 480;
constexpr float kDogScale = 0.34f;

// The index is not checked. The scenes ask for 0 to 5, so the roster needs at least six dogs.
const DogLook& Look(int dog) { return dog_roster::dogs()[static_cast<std::size_t>(dog)].look; }

void Garden(IconPainter& p) {
  Sky(p, Color::hex(0x8EC9F0), Color::hex(0xE6F4FF), 0.56f);
  Sun(p, {0.82f, 0.16f}, 0.07f, Color::hex(0xFFE082));
  Cloud(p, {0.25f, 0.14f}, 0.12f);
  Cloud(p, {0.58f, 0.26f}, 0.09f);
  // The circles are 0.12 wide but only 0.09 apart, so they merge into a hedge. They span y from
  // 0.51 to 0.63, and the ground painted next covers everything below 0.56, leaving just the bumpy
  // top.
  for (float x = 0.0f; x <= 1.05f; x += 0.09f) p.fill(P::Circle({x, 0.57f}, 0.06f), Color::hex(0x558B2F));
  Ground(p, 0.56f, Color::hex(0x7CB342));
  // The garden path: its wide end lies below the picture at 1.02, and it narrows to a point near
  // the horizon to suggest distance.
  p.fill(P::Triangle({0.44f, 1.02f}, {0.86f, 1.02f}, {0.58f, 0.58f}), Color::hex(0xD7CCC8));
  Doghouse(p, {0.2f, 0.78f}, 0.26f, Color::hex(0xD84315));
  Tree(p, {0.86f, 0.64f}, 0.42f);
  // Flowers left of the middle are pink, the others white. Their height follows x slightly, from
  // about 0.863 at x = 0.08 to 0.898 at x = 0.95, so they don't stand in a straight line.
  for (float x : {0.08f, 0.35f, 0.9f, 0.14f, 0.95f}) {
    Flower(p, {x, 0.86f + 0.04f * x}, Color::hex(x < 0.5f ? 0xF06292 : 0xFFFFFF));
  }
  Dog(p, Look(0), {0.56f, 0.9f}, kDogScale);
}

void Park(IconPainter& p) {
  Sky(p, Color::hex(0x81C7F5), Color::hex(0xE1F5FE), 0.5f);
  Cloud(p, {0.7f, 0.12f}, 0.14f);
  Cloud(p, {0.18f, 0.22f}, 0.08f);
  Tree(p, {0.12f, 0.56f}, 0.36f);
  Tree(p, {0.4f, 0.52f}, 0.28f);
  Tree(p, {0.92f, 0.55f}, 0.34f);
  // Painted after the trees, whose bases lie between 0.52 and 0.56, so the ground hides the feet
  // of the trunks and the trees seem to stand behind the rise.
  Ground(p, 0.5f, Color::hex(0x9CCC65));
  Band(p, 0.66f, 0.72f, Color::hex(0xBCAAA4));
  p.fill(P::RoundedBox({0.72f, 0.6f}, {0.11f, 0.02f}, 0.01f), Color::hex(0x8D6E63));
  p.fill(P::Capsule({0.63f, 0.62f}, {0.63f, 0.67f}, 0.008f), Color::hex(0x5D4037));
  p.fill(P::Capsule({0.81f, 0.62f}, {0.81f, 0.67f}, 0.008f), Color::hex(0x5D4037));
  p.fill(P::Circle({0.78f, 0.84f}, 0.045f), Color::hex(0xEF5350));
  p.fill(P::Capsule({0.745f, 0.83f}, {0.815f, 0.85f}, 0.006f), Color::white());
  p.fill(P::Union(P::Circle({0.5f, 0.34f}, 0.014f), P::Circle({0.52f, 0.33f}, 0.014f)), Color::hex(0xFFB300));
  Dog(p, Look(1), {0.42f, 0.92f}, kDogScale);
}

void Lake(IconPainter& p) {
  Sky(p, Color::hex(0x90CAF9), Color::hex(0xE3F2FD), 0.45f);
  Cloud(p, {0.4f, 0.12f}, 0.11f);
  // Two hills made of large circles, with tops at 0.32 and 0.3. The ground from 0.5 down hides
  // their lower parts.
  p.fill(P::Circle({0.2f, 0.62f}, 0.3f), Color::hex(0x689F38));
  p.fill(P::Circle({0.75f, 0.66f}, 0.36f), Color::hex(0x7CB342));
  Ground(p, 0.5f, Color::hex(0x8BC34A));
  p.fill(Ellipse({0.52f, 0.64f}, {0.5f, 0.13f}), Color::hex(0x4DB6AC, 0.95f));
  for (float x : {0.3f, 0.55f, 0.72f}) {
    p.fill(P::Capsule({x - 0.04f, 0.62f + x * 0.05f}, {x + 0.04f, 0.62f + x * 0.05f}, 0.003f),
           Color::white());
  }
  // The boat's hull: the box removes the ellipse down to y = 0.6, its middle, so only the lower
  // half remains, with a flat top.
  p.fill(
      P::Subtract(Ellipse({0.7f, 0.6f}, {0.08f, 0.03f}), P::RoundedBox({0.7f, 0.57f}, {0.1f, 0.03f}, 0.0f)),
      Color::hex(0xA1887F));
  p.fill(P::Circle({0.4f, 0.66f}, 0.018f), Color::hex(0xFFEE58));
  p.fill(P::Circle({0.415f, 0.64f}, 0.011f), Color::hex(0xFFEE58));
  for (float x : {0.06f, 0.09f, 0.94f}) {
    p.fill(P::Capsule({x, 0.8f}, {x + 0.01f, 0.7f}, 0.005f), Color::hex(0x33691E));
  }
  Dog(p, Look(2), {0.3f, 0.93f}, kDogScale);
}

void Beach(IconPainter& p) {
  Sky(p, Color::hex(0xFF8A65), Color::hex(0xFFE0B2), 0.5f);
  // The sun reaches down to 0.58, but the sea is painted later from 0.5, so the disc appears to be
  // sinking behind the horizon. Swapping the two would put it in front of the water.
  Sun(p, {0.7f, 0.48f}, 0.1f, Color::hex(0xFFF176));
  Cloud(p, {0.2f, 0.16f}, 0.1f);
  Cloud(p, {0.56f, 0.12f}, 0.08f);
  // Each gull is two strokes meeting at its point. The outer ends are 0.012 higher, which gives a
  // shallow V.
  for (Vector2 gull : {Vector2{0.8f, 0.14f}, Vector2{0.9f, 0.2f}, Vector2{0.45f, 0.3f}}) {
    p.fill(P::Capsule({gull.x - 0.03f, gull.y - 0.012f}, gull, 0.005f), Color::hex(0x5D4037));
    p.fill(P::Capsule(gull, {gull.x + 0.03f, gull.y - 0.012f}, 0.005f), Color::hex(0x5D4037));
  }
  Band(p, 0.5f, 0.68f, Color::hex(0x4FC3F7));
  for (float y : {0.55f, 0.6f, 0.65f}) {
    p.fill(P::Capsule({0.1f + y * 0.3f, y}, {0.3f + y * 0.3f, y}, 0.004f), Color::hex(0xE1F5FE));
  }
  Ground(p, 0.68f, Color::hex(0xFFE0B2));
  p.fill(Ellipse({0.82f, 0.78f}, {0.07f, 0.02f}), Color::hex(0xAB47BC));
  p.fill(P::RoundedBox({0.14f, 0.86f}, {0.04f, 0.05f}, 0.01f), Color::hex(0x29B6F6));
  p.fill(P::Circle({0.62f, 0.94f}, 0.015f), Color::hex(0xF8BBD0));
  Dog(p, Look(3), {0.45f, 0.92f}, kDogScale * 1.1f);
}

void Snow(IconPainter& p) {
  Sky(p, Color::hex(0xB3E5FC), Color::hex(0xF5FBFF), 0.5f);
  p.fill(P::Triangle({0.0f, 0.55f}, {0.5f, 0.55f}, {0.22f, 0.18f}), Color::hex(0x90A4AE));
  p.fill(P::Triangle({0.35f, 0.55f}, {1.0f, 0.55f}, {0.68f, 0.12f}), Color::hex(0x78909C));
  // The snow caps share their peaks with the mountains and stay within the slopes. On the left
  // one, the rock at y = 0.3 spans about 0.149 to 0.311, and the cap spans 0.15 to 0.29.
  p.fill(P::Triangle({0.15f, 0.3f}, {0.29f, 0.3f}, {0.22f, 0.18f}), Color::white());
  p.fill(P::Triangle({0.6f, 0.23f}, {0.76f, 0.23f}, {0.68f, 0.12f}), Color::white());
  Ground(p, 0.55f, Color::hex(0xF5F5F5));
  // The centre lies below the picture, so only the top of the circle shows, as a low mound rising
  // to 0.6.
  p.fill(P::Circle({0.8f, 1.2f}, 0.6f), Color::hex(0xECEFF1));
  Pine(p, {0.1f, 0.8f}, 0.34f, true);
  Pine(p, {0.9f, 0.66f}, 0.28f, true);
  p.fill(P::RoundedBox({0.72f, 0.86f}, {0.09f, 0.02f}, 0.01f), Color::hex(0xA1887F));
  p.fill(P::Capsule({0.62f, 0.895f}, {0.83f, 0.895f}, 0.005f), Color::hex(0x5D4037));
  // Eight flakes along a curve that steepens to the right: y is about 0.08 for the first and 0.36
  // for the last, at x = 0.96.
  for (float x = 0.05f; x < 1.0f; x += 0.13f) {
    p.fill(P::Circle({x, 0.08f + 0.3f * x * x}, 0.008f), Color::white());
  }
  Dog(p, Look(4), {0.42f, 0.92f}, kDogScale);
}

void Night(IconPainter& p) {
  Sky(p, Color::hex(0x1A237E), Color::hex(0x3949AB), 0.6f);
  // The second circle is shifted up and to the right, so cutting it out leaves a crescent at the
  // lower left.
  p.fill(P::Subtract(P::Circle({0.78f, 0.16f}, 0.08f), P::Circle({0.82f, 0.13f}, 0.07f)),
         Color::hex(0xFFF9C4));
  // The sine scatters the stars without random numbers, so the picture is the same each time. Its
  // absolute value keeps y between 0.05 and 0.4, and x stops before 0.7, where the moon begins.
  for (float x = 0.04f; x < 0.7f; x += 0.085f) {
    p.fill(P::Circle({x, 0.05f + 0.35f * std::abs(std::sin(x * 17.0f))}, 0.008f), Color::hex(0xFFFDE7));
  }
  p.fill(P::Capsule({0.08f, 0.1f}, {0.22f, 0.18f}, 0.006f), Color::hex(0xFFFDE7, 0.6f));
  p.fill(P::Circle({0.22f, 0.18f}, 0.014f), Color::hex(0xFFFDE7));
  p.fill(Ellipse({0.5f, 0.22f}, {0.12f, 0.03f}), Color::hex(0x5C6BC0));
  p.fill(P::Circle({0.25f, 1.05f}, 0.5f), Color::hex(0x1B5E20));
  p.fill(P::Circle({0.85f, 1.1f}, 0.55f), Color::hex(0x2E7D32));
  Doghouse(p, {0.72f, 0.8f}, 0.3f, Color::hex(0x8D6E63));
  p.fill(P::Capsule({0.15f, 0.8f}, {0.15f, 0.46f}, 0.008f), Color::hex(0x455A64));
  // Sun is reused for the lamp on the post, because it also paints a pale halo around the disc.
  Sun(p, {0.15f, 0.45f}, 0.025f, Color::hex(0xFFE082));
  for (float x : {0.35f, 0.5f, 0.92f, 0.6f}) {
    p.fill(P::Circle({x, 0.62f + 0.2f * x}, 0.007f), Color::hex(0xEEFF41));
  }
  Dog(p, Look(5), {0.38f, 0.93f}, kDogScale * 1.05f);
}

// Checks for the texture before creating a painter, so repeated calls cost only a lookup and never
// replace a texture that may be in use.
void Register(Resources& resources, std::string_view name, const std::function<void(IconPainter&)>& paint) {
  const std::string path = PuzzlePrefs::PicturePath(name);
  if (resources.find<Texture2D>(path) != nullptr) return;
  IconPainter painter(kPictureSize);
  paint(painter);
  resources.add<Texture2D>(path, painter.finish(path));
}

}  // namespace

void paintPuzzlePictures() {
  Resources& resources = Resources::current();
  // The order must match kPuzzlePictures. A picture added there without a painter here would still
  // compile, but would leave an empty function that throws when Register calls it.
  const std::array<std::function<void(IconPainter&)>, kPuzzlePictures.size()> painters{Garden, Park, Lake,
                                                                                       Beach,  Snow, Night};
  for (std::size_t i = 0; i < painters.size(); ++i) Register(resources, kPuzzlePictures[i].name, painters[i]);
}

}  // namespace dogsim
