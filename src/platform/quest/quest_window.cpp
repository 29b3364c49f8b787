#include "platform/quest/quest_window.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/quest/quest_card_list.h"
#include "platform/quest/quest_system.h"
#include "platform/quest/quest_ui_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace dogsim {
namespace {

// The panel keeps the bottom strip where a banner may show free.
constexpr Vector2 kPanelSize{1440.0f, 860.0f};
constexpr Vector2 kPanelOffset{0.0f, 45.0f};
constexpr float kMargin = 48.0f;
constexpr float kListTop = 140.0f;
constexpr float kListWidth = kPanelSize.x - 2.0f * kMargin;

}  // namespace

GameObject& QuestWindow::makeRoot(std::string name) {
  GameObject* root = GameObject::create(std::move(name));
  root->addComponent<Canvas>()->setSortingOrder(kSortingOrder);
  root->addComponent<CanvasScaler>();
  RectTransform::of(*root);
  return *root;
}

void QuestWindow::buildFrame() {
  Transform& root = transform();
  quest_ui::Fill(quest_ui::FullScreen(root, "Dim"), quest_ui::kDim);
  GameObject& panel = *GameObject::create("Panel", &root);
  RectTransform& panelRect = RectTransform::of(panel);
  panelRect.setAnchoredPosition(kPanelOffset);
  panelRect.setSizeDelta(kPanelSize);
  quest_ui::Rounded(panel, quest_ui::kPanel);

  const float closeSize = quest_ui::kTouchTarget;
  Text& title = quest_ui::Label(panel.transform(), "Title", "", {kMargin, 36.0f},
                                {kPanelSize.x - 2.0f * kMargin - closeSize, 72.0f}, quest_ui::kTitleSize,
                                quest_ui::kText, TextAnchor::MiddleLeft);
  title.setFontStyle(FontStyle::Bold);
  title_ = &title;

  GameObject& view = quest_ui::Node(panel.transform(), "List", {kMargin, kListTop},
                                    {kListWidth, kPanelSize.y - kListTop - kMargin});
  quest_ui::Fill(view, Color::clear());
  view.addComponent<RectMask2D>();
  GameObject& content = *GameObject::create("Content", &view.transform());
  RectTransform& contentRect = RectTransform::of(content);
  contentRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect.setPivot({0.5f, 1.0f});
  contentRect.setSizeDelta({0.0f, 0.0f});
  content_ = &contentRect;
  auto* scroll = view.addComponent<ScrollRect>();
  scroll->setHorizontal(false);
  scroll->setContent(&contentRect);
  scroll_ = scroll;

  Ref<QuestWindow> self(this);
  quest_ui::TextButton(panel.transform(), "CloseButton", "X", {kPanelSize.x - 24.0f - closeSize, 24.0f},
                       {closeSize, closeSize}, quest_ui::kSecondary, quest_ui::kText)
      .onClick()
      .add([self] {
        if (QuestWindow* window = self.get()) window->close();
      });
}

bool QuestWindow::isOpen() const { return gameObject().activeSelf(); }

void QuestWindow::close() { gameObject().setActive(false); }

void QuestWindow::show(std::string title) {
  if (Text* label = title_.get()) label->setText(std::move(title));
  if (!isOpen() && Input::touchControlsShown()) {
    Input::setTouchControlsShown(false);
    hidTouchControls_ = true;
  }
  gameObject().setActive(true);
  redraw();
  if (ScrollRect* scroll = scroll_.get()) scroll->setVerticalNormalizedPosition(1.0f);
}

void QuestWindow::Update() {
  if (Input::takeKeyDown(KeyCode::Escape)) {
    close();
    return;
  }
  const QuestSystem* quests = QuestSystem::current();
  if (quests != nullptr && quests->revision() != drawnRevision_) redraw();
}

void QuestWindow::OnDisable() {
  if (!hidTouchControls_) return;
  hidTouchControls_ = false;
  Input::setTouchControlsShown(true);
}

void QuestWindow::clearList() {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  Transform& list = content->transform();
  for (int i = 0; i < list.childCount(); ++i) {
    GameObject& row = list.getChild(i)->gameObject();
    row.setActive(false);
    Destroy(&row);
  }
}

void QuestWindow::redraw() {
  if (const QuestSystem* quests = QuestSystem::current()) drawnRevision_ = quests->revision();
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  clearList();
  QuestCardList list(content->transform(), kListWidth);
  fillList(list);
  content->setSizeDelta({0.0f, list.height()});
}

}  // namespace dogsim
