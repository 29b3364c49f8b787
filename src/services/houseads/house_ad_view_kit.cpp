/*
 * Static helpers that put pictures, texts and click handlers into a view's controls and place its
 * rectangle. A missing control or picture is passed over silently, so a view template may leave
 * parts out. Buttons are found by object name through a search of the whole tree below the view.
 */
#include "services/houseads/house_ad_view_kit.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace dogsim {
namespace {

// Searches depth first: a child is tested before its own descendants, and those before its next
// sibling. With duplicate names the first in that order wins, and the parent itself is not tested.
GameObject* findDeep(Transform& parent, const char* name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    GameObject& child = parent.getChild(i)->gameObject();
    if (child.name() == name) return &child;
    if (GameObject* found = findDeep(child.transform(), name)) return found;
  }
  return nullptr;
}

}  // namespace

bool HouseAdViewKit::IsPortrait() {
  const Vector2 screen = Engine::current().screenSize();
  return screen.x < screen.y;
}

Ref<RectTransform> HouseAdViewKit::EnclosingCanvasRect(GameObject& object) {
  Canvas* canvas = object.getComponentInParent<Canvas>();
  return canvas != nullptr ? canvas->gameObject().getComponent<RectTransform>() : nullptr;
}

void HouseAdViewKit::ShowPicture(const Ref<Image>& image, const std::shared_ptr<Texture2D>& picture) {
  Image* target = image.get();
  // Without a usable picture the control keeps what it already shows.
  if (target == nullptr || !picture || picture->empty()) return;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = picture->name;
  sprite->texture = picture;
  target->setSprite(sprite);
  // White removes a tint set in the template, and enabling the control shows an image that the
  // template had switched off.
  target->setColor(Color::white());
  target->setEnabled(true);
}

void HouseAdViewKit::ShowText(const Ref<Text>& text, const std::string& value) {
  if (Text* target = text.get()) target->setText(value);
}

// Adds a handler on each call, so wiring the same view twice would run `call` twice per click.
void HouseAdViewKit::WireButton(GameObject& root, const char* buttonName, std::function<void()> call) {
  GameObject* object = findDeep(root.transform(), buttonName);
  Button* button = object != nullptr ? object->getComponent<Button>() : nullptr;
  if (button != nullptr) button->onClick().add(std::move(call));
}

void HouseAdViewKit::PlaceCentred(RectTransform& rect, Vector2 size) {
  // Both anchors meet in one point, so the size delta below is the full size, not a difference
  // from the parent's size.
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setPivot({0.5f, 0.5f});
  rect.setAnchoredPosition({0.0f, 0.0f});
  rect.setSizeDelta(size);
}

}  // namespace dogsim
