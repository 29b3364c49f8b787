#include "content/petcare/care_ui_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace dogsim::care_ui {

namespace {

// Rounded pictures are painted at a quarter of the reference size and
// stretched; the soft edge this gives suits the look.
constexpr float kPictureScale = 0.25f;
constexpr float kShadowDepth = 6.0f;
constexpr Color kDisabled{1.0f, 1.0f, 1.0f, 0.4f};
constexpr Color kPressed{0.85f, 0.85f, 0.85f, 1.0f};

float RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float dx = std::abs(x) - halfWidth + radius;
  const float dy = std::abs(y) - halfHeight + radius;
  const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

/// White rounded face with a soft dark shadow under its lower edge; the
/// image's colour tints the face.
std::shared_ptr<Texture2D> PaintRounded(int width, int height, float radius, float shadow) {
  auto texture = std::make_shared<Texture2D>();
  texture->width = width;
  texture->height = height;
  texture->rgba.resize(static_cast<std::size_t>(width) * height * 4);
  const float halfWidth = static_cast<float>(width) * 0.5f;
  const float faceHalfHeight = (static_cast<float>(height) - shadow) * 0.5f;
  for (int y = 0; y < height; ++y) {
    const float py = static_cast<float>(y) + 0.5f - faceHalfHeight;
    for (int x = 0; x < width; ++x) {
      const float px = static_cast<float>(x) + 0.5f - halfWidth;
      const float face = RoundedBoxDistance(px, py, halfWidth, faceHalfHeight, radius);
      const float below = RoundedBoxDistance(px, py - shadow, halfWidth, faceHalfHeight, radius);
      const float faceCover = std::clamp(0.5f - face, 0.0f, 1.0f);
      const float shadowCover = shadow > 0.0f ? 0.35f * std::clamp(0.5f - below / shadow, 0.0f, 1.0f) : 0.0f;
      const float alpha = faceCover + shadowCover * (1.0f - faceCover);
      const float light = alpha > 0.0f ? faceCover / alpha : 0.0f;
      std::uint8_t* pixel = &texture->rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = Byte(light);
      pixel[3] = Byte(alpha);
    }
  }
  return texture;
}

std::shared_ptr<Sprite> RoundedSprite(Vector2 size, bool withShadow) {
  const int width = std::max(4, static_cast<int>(std::lround(size.x * kPictureScale)));
  const int height = std::max(4, static_cast<int>(std::lround(size.y * kPictureScale)));
  char path[96];
  std::snprintf(path, sizeof path, "PetCare/Shapes/Rounded%s_%dx%d", withShadow ? "Shadow" : "", width,
                height);
  Resources& resources = Resources::current();
  if (auto cached = resources.find<Sprite>(path)) return cached;
  const float radius = std::min(
      {kCornerRadius * kPictureScale, static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f});
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = PaintRounded(width, height, radius, withShadow ? kShadowDepth * kPictureScale : 0.0f);
  resources.add<Sprite>(path, sprite);
  return sprite;
}

void NoPresses(GameObject& object) {
  for (Graphic* graphic : object.getComponentsInChildren<Graphic>(true)) graphic->setRaycastTarget(false);
}

}  // namespace

Place TopLeft(float x, float y, float width, float height) {
  return {{0.0f, 1.0f}, {0.0f, 1.0f}, {x, -y}, {width, height}};
}

GameObject& Node(Transform& parent, std::string name, const Place& place) {
  GameObject* object = GameObject::create(std::move(name), &parent);
  RectTransform& rect = RectTransform::of(*object);
  rect.setAnchors(place.anchor, place.anchor);
  rect.setPivot(place.pivot);
  rect.setAnchoredPosition(place.position);
  rect.setSizeDelta(place.size);
  return *object;
}

GameObject& FullScreen(Transform& parent, std::string name) {
  GameObject* object = GameObject::create(std::move(name), &parent);
  RectTransform::of(*object).stretch();
  return *object;
}

Image& Card(GameObject& object, Color color) {
  Image* image = object.addComponent<Image>();
  image->setSprite(RoundedSprite(RectTransform::of(object).sizeDelta(), true));
  image->setColor(color);
  return *image;
}

Image& Fill(GameObject& object, Color color, bool catchesPresses) {
  Image* image = object.addComponent<Image>();
  image->setColor(color);
  image->setRaycastTarget(catchesPresses);
  return *image;
}

Text& Label(Transform& parent, std::string name, std::string text, const Place& place, int size, Color color,
            TextAnchor alignment) {
  GameObject& object = Node(parent, std::move(name), place);
  Text* label = object.addComponent<Text>();
  label->setText(std::move(text));
  label->setFontSize(size);
  label->setColor(color);
  label->setAlignment(alignment);
  label->setFontStyle(size >= kHeadingSize ? FontStyle::Bold : FontStyle::Normal);
  label->setRaycastTarget(false);
  return *label;
}

Image& Icon(Transform& parent, std::string name, const char* spritePath, const Place& place) {
  GameObject& object = Node(parent, std::move(name), place);
  Image* image = object.addComponent<Image>();
  image->setSprite(Resources::LoadAsset<Sprite>(spritePath));
  image->setPreserveAspect(true);
  image->setRaycastTarget(false);
  return *image;
}

Button& TextButton(Transform& parent, std::string name, std::string label, const Place& place, Color color,
                   Color textColor, int textSize) {
  GameObject& object = Node(parent, std::move(name), place);
  Card(object, color);
  Button* button = object.addComponent<Button>();
  Selectable::ColorBlock colors;
  colors.pressedColor = kPressed;
  colors.disabledColor = kDisabled;
  button->setColors(colors);
  Label(object.transform(), "Label", std::move(label), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, place.size}, textSize,
        textColor);
  return *button;
}

Slider& Bar(Transform& parent, std::string name, const Place& place, Color fill) {
  GameObject& object = Node(parent, std::move(name), place);
  GameObject& track = FullScreen(object.transform(), "Background");
  Image& trackImage = Fill(track, kBarBackground, false);
  trackImage.setSprite(RoundedSprite(place.size, false));
  GameObject& area = FullScreen(object.transform(), "Fill Area");
  GameObject& bar = FullScreen(area.transform(), "Fill");
  Image& barImage = Fill(bar, fill, false);
  barImage.setSprite(RoundedSprite(place.size, false));
  barImage.setType(ImageType::Filled);
  barImage.setFillMethod(FillMethod::Horizontal);
  Slider* slider = object.addComponent<Slider>();
  slider->setFillRect(&RectTransform::of(bar));
  slider->setInteractable(false);
  slider->setTransition(Selectable::Transition::None);
  NoPresses(object);
  return *slider;
}

}  // namespace dogsim::care_ui
