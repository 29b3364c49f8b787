#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dogsim {

class QuestCardList;
class RectTransform;
class ScrollRect;
class Text;

/// A window of the quest engine over the game: a dimmed screen, a panel
/// with a title, a close button ("CloseButton") and a scroll list of quest
/// cards. Escape closes it as the button does. While open it redraws its
/// list whenever a quest changes, and the on-screen touch controls are put
/// away (they come back when it closes if they were shown).
class QuestWindow : public Behaviour {
 public:
  /// Above the game's screens, below the ads.
  static constexpr int kSortingOrder = 500;

  bool isOpen() const;
  /// Hides the window; it can be opened again.
  void close();

  void Update() override;
  void OnDisable() override;

 protected:
  QuestWindow() = default;
  /// A new, hidden window of that kind on a root object of that name in
  /// the active scene.
  template <typename Window>
  static Window& buildHidden(std::string name) {
    GameObject& root = makeRoot(std::move(name));
    auto* window = root.addComponent<Window>();
    window->buildFrame();
    root.setActive(false);
    return *window;
  }
  /// Shows the window with that title and draws its list.
  void show(std::string title);
  /// Adds the window's cards; called on every redraw.
  virtual void fillList(QuestCardList& list) = 0;

 private:
  static GameObject& makeRoot(std::string name);
  void buildFrame();
  void redraw();
  void clearList();

  Ref<Text> title_;
  Ref<RectTransform> content_;
  Ref<ScrollRect> scroll_;
  std::uint64_t drawnRevision_ = 0;
  bool hidTouchControls_ = false;
};

}  // namespace dogsim
