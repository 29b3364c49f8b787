#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/explore_ui.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/ui_driver.h"

namespace dogsim::test {

/// The game's content on the small outdoor map with its HUD, the scripted
/// ad service initialised (nothing loaded until the test says so) and a
/// keyboard, so buttons are pressed by name and keys tapped.
class HudScreenFixture : public ::testing::Test {
 protected:
  HudScreenFixture()
      : keys(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
    registerContent(t.engine());
    rig.initialize();
  }

  ExploreUI& EnterMap() {
    t.engine().scenes().loadScene("TestPark");
    t.frames(3);
    return *ExploreUI::main.get();
  }
  static bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }
  static std::string TextOf(std::string_view name) {
    GameObject* object = UiDriver::findActive(name);
    Text* text = object != nullptr ? object->getComponent<Text>() : nullptr;
    return text != nullptr ? text->text() : "<missing " + std::string(name) + ">";
  }
  void TapEscape() {
    keys.tapKey(KeyCode::Escape);
    t.frames(1);
  }
  /// A press just inside the left edge of the named backdrop, outside any panel body on it.
  bool ClickOutside(std::string_view backdrop) {
    GameObject* object = UiDriver::findActive(backdrop);
    if (object == nullptr) return false;
    const Rect area = RectTransform::of(*object).screenRect();
    return ui.clickAt({area.x + 20.0f, area.y + area.height * 0.5f}) == object;
  }
  ScriptedFullscreenAd& Rewarded() { return *rig.ads().lastRewarded(); }
  ScriptedFullscreenAd& Interstitial() { return *rig.ads().lastInterstitial(); }

  TestEngine t;
  AdServicesRig rig{t};
  ScriptedInputDevice& keys;
  UiDriver ui{t.engine()};
};

}  // namespace dogsim::test
