#include "screens/modal_panel.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/quest/quest_journal.h"
#include "platform/quest/quest_journal_window.h"
#include "platform/ui/button.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

/// A screen that reads its own Escape as "back" every frame.
class BackScreen : public Behaviour {
 public:
  int backs = 0;
  void Update() override {
    if (ModalPanel::EscapeForScreen()) ++backs;
  }
};

class ModalPanelTest : public ::testing::Test {
 protected:
  /// A panel whose close button hides it, as the screens build theirs.
  GameObject& Panel(const char* name) {
    GameObject* panel = GameObject::create(name);
    GameObject* close = GameObject::create(std::string(name) + "Close");
    close->transform().setParent(&panel->transform());
    Button* button = close->addComponent<Button>();
    button->onClick().add([panel, this] {
      ++closeClicks;
      panel->setActive(false);
    });
    panel->addComponent<ModalPanel>()->closeButton = button;
    return *panel;
  }

  void Escape() {
    keys.tapKey(KeyCode::Escape);
    t.frames(1);
  }

  test::TestEngine t;
  ScriptedInputDevice& keys =
      t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
  BackScreen& screen = *GameObject::create("Screen")->addComponent<BackScreen>();
  int closeClicks = 0;
};

TEST_F(ModalPanelTest, EachEscapeClosesTheTopmostPanelThroughItsButtonThenGoesToTheScreen) {
  // The screen comes first in the frame, so it would see the press before the panels do.
  GameObject& settings = Panel("Settings");
  GameObject& confirm = Panel("Confirm");
  t.frames(1);
  Escape();
  EXPECT_FALSE(confirm.activeSelf());
  EXPECT_TRUE(settings.activeSelf());
  EXPECT_EQ(closeClicks, 1);
  Escape();
  EXPECT_FALSE(settings.activeSelf());
  EXPECT_EQ(screen.backs, 0);
  EXPECT_FALSE(ModalPanel::AnyOpen());
  Escape();
  EXPECT_EQ(screen.backs, 1);
  EXPECT_EQ(closeClicks, 2);
}

TEST_F(ModalPanelTest, APanelReopenedGoesBackOnTopAndOneWithoutAButtonHidesItself) {
  GameObject& lower = Panel("Lower");
  GameObject* plain = GameObject::create("Plain");
  plain->addComponent<ModalPanel>();
  lower.setActive(false);
  lower.setActive(true);
  t.frames(1);
  Escape();
  EXPECT_FALSE(lower.activeSelf());
  EXPECT_TRUE(plain->activeSelf());
  Escape();
  EXPECT_FALSE(plain->activeSelf());
  EXPECT_EQ(screen.backs, 0);
}

TEST_F(ModalPanelTest, AnOpenQuestWindowTakesEscapeBeforeTheScreen) {
  QuestJournal* journal = GameObject::create("Dog")->addComponent<QuestJournal>();
  journal->showJournalWindow();
  t.frames(1);
  Escape();
  EXPECT_FALSE(journal->journalWindow()->isOpen());
  EXPECT_EQ(screen.backs, 0);
  Escape();
  EXPECT_EQ(screen.backs, 1);
}

}  // namespace
}  // namespace dogsim
