#include "platform/quest/quest_ui_kit.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace dogsim::quest_ui {

GameObject& Node(Transform& parent, std::string name, Vector2 topLeft, Vector2 size) {
  GameObject* object = GameObject::create(std::move(name), &parent);
  RectTransform& rect = RectTransform::of(*object);
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.setPivot({0.0f, 1.0f});
  rect.setAnchoredPosition({topLeft.x, -topLeft.y});
  rect.setSizeDelta(size);
  return *object;
}

GameObject& FullScreen(Transform& parent, std::string name) {
  GameObject* object = GameObject::create(std::move(name), &parent);
  RectTransform::of(*object).stretch();
  return *object;
}

Image& Rounded(GameObject& object, Color color) {
  Image* image = object.addComponent<Image>();
  image->setType(ImageType::Sliced);
  image->setColor(color);
  return *image;
}

Image& Fill(GameObject& object, Color color) {
  Image* image = object.addComponent<Image>();
  image->setColor(color);
  return *image;
}

Text& Label(Transform& parent, std::string name, std::string text, Vector2 topLeft, Vector2 size,
            int fontSize, Color color, TextAnchor alignment) {
  Text* label = Node(parent, std::move(name), topLeft, size).addComponent<Text>();
  label->setText(std::move(text));
  label->setFontSize(fontSize);
  label->setColor(color);
  label->setAlignment(alignment);
  label->setRaycastTarget(false);
  return *label;
}

Button& TextButton(Transform& parent, std::string name, std::string label, Vector2 topLeft, Vector2 size,
                   Color color, Color textColor) {
  GameObject& object = Node(parent, std::move(name), topLeft, size);
  Rounded(object, color);
  Text& caption = Label(object.transform(), "Label", std::move(label), {0.0f, 0.0f}, size, kBodySize,
                        textColor, TextAnchor::MiddleCenter);
  caption.setFontStyle(FontStyle::Bold);
  return *object.addComponent<Button>();
}

float TextHeight(const std::string& text, int fontSize, FontStyle style, float width) {
  const TextStyle textStyle{static_cast<float>(fontSize), style, 1.0f};
  if (UiSystem* ui = UiSystem::current()) return ui->textMeasurer().measure(text, textStyle, width).y;
  return EstimatingTextMeasurer().measure(text, textStyle, width).y;
}

}  // namespace dogsim::quest_ui
