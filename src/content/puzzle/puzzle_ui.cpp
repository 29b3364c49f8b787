#include "content/puzzle/puzzle_ui.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace dogsim::puzzle_ui {

using namespace care_ui;

namespace {

constexpr float kHandleSize = 64.0f;
constexpr float kFrame = 12.0f;

}  // namespace

Slider& VolumeSlider(Transform& parent, std::string name, const Place& place) {
  GameObject& object = Node(parent, std::move(name), place);
  Fill(object, Color::clear());
  const Place middle{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {place.size.x, place.size.y * 0.4f}};
  Card(Node(object.transform(), "Background", middle), kBarBackground).setRaycastTarget(false);
  GameObject& area = Node(object.transform(), "Fill Area", middle);
  GameObject& fill = Node(area.transform(), "Fill", middle);
  Image& fillImage = Card(fill, kPrimary);
  fillImage.setRaycastTarget(false);
  fillImage.setType(ImageType::Filled);
  fillImage.setFillMethod(FillMethod::Horizontal);
  RectTransform::of(fill).stretch();
  GameObject& handleArea = Node(object.transform(), "Handle Slide Area",
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {place.size.x - kHandleSize, place.size.y}});
  GameObject& handle =
      Node(handleArea.transform(), "Handle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kHandleSize, kHandleSize}});
  Card(handle, kText).setRaycastTarget(false);
  RectTransform::of(handle).setSizeDelta({kHandleSize, 0.0f});
  Slider* slider = object.addComponent<Slider>();
  slider->setFillRect(&RectTransform::of(fill));
  slider->setHandleRect(&RectTransform::of(handle));
  slider->setTargetGraphic(handle.getComponent<Image>());
  return *slider;
}

AudioSource& ChildSource(GameObject& owner, const char* name, std::shared_ptr<AudioClip> music) {
  AudioSource* source = GameObject::create(name, &owner.transform())->addComponent<AudioSource>();
  source->loop = music != nullptr;
  source->playOnAwake = music != nullptr;
  source->clip = std::move(music);
  return *source;
}

Toggle& SoundToggle(Transform& parent, std::string name, const Place& place,
                    const std::vector<std::shared_ptr<Sprite>>& tiles) {
  GameObject& object = Node(parent, std::move(name), place);
  Image& off = Fill(object, Color::white());
  GameObject& onObject = FullScreen(object.transform(), "Checkmark");
  Image& on = Fill(onObject, Color::white(), false);
  if (tiles.size() >= 2) {
    on.setSprite(tiles[0]);
    off.setSprite(tiles[1]);
  }
  Toggle* toggle = object.addComponent<Toggle>();
  toggle->setTargetGraphic(&off);
  toggle->setGraphic(&on);
  toggle->setIsOnWithoutNotify(true);
  return *toggle;
}

GameObject& Overlay(Transform& parent, std::string name) {
  GameObject& overlay = FullScreen(parent, std::move(name));
  Fill(overlay, kDim);
  overlay.setActive(false);
  return overlay;
}

GameObject& PanelBody(GameObject& overlay, Vector2 size, std::string title) {
  GameObject& body = Node(overlay.transform(), "PanelBody", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, size});
  Card(body, kPanel);
  Label(body.transform(), "Title", std::move(title), TopLeft(kMargin, 32.0f, size.x - 2.0f * kMargin, 72.0f),
        kTitleSize, kText);
  return body;
}

RawImage& FramedPicture(Transform& parent, std::string name, const Place& place,
                        std::shared_ptr<Texture2D> picture) {
  GameObject& frame = Node(parent, std::move(name), place);
  Card(frame, kPanel);
  GameObject& view = FullScreen(frame.transform(), "Picture");
  RectTransform::of(view).stretch({kFrame, kFrame + 6.0f}, {-kFrame, -kFrame});
  RawImage* image = view.addComponent<RawImage>();
  image->setTexture(std::move(picture));
  image->setRaycastTarget(false);
  return *image;
}

}  // namespace dogsim::puzzle_ui
