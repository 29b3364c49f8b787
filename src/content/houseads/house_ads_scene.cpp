/*
 * Puts the house ads and the more-games panel on a home screen canvas, with a button that opens
 * the panel. The ad buttons are built before the managers, which need their pointers.
 */
#include "content/houseads/house_ads_scene.h"

#include "content/houseads/house_ad_objects.h"
#include "content/petcare/care_ui_kit.h"
#include "content/world/home_stage.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

namespace dogsim {

using namespace care_ui;

void buildHouseAdsScene(Scene&) {
  GameObject* canvas = &buildHomeScreen();
  Label(canvas->transform(), "Title", "House ads and more games", TopLeft(kMargin, kMargin, 1200.0f, 80.0f),
        kTitleSize, kText, TextAnchor::MiddleLeft);
  const HouseAdButtons buttons = buildHouseAdButtons(canvas->transform());
  GameObject& panel = buildMoreGamesPanel(canvas->transform());
  Button& open = TextButton(canvas->transform(), "MoreGamesBtn", "More games",
                            TopLeft(kMargin, 560.0f, 420.0f, kTouchTarget), kSecondary, kText);
  Ref<GameObject> shown = &panel;
  // Keeps a checked reference to the panel, so a press after the panel is gone does nothing.
  open.onClick().add([shown] {
    if (GameObject* p = shown.get()) p->setActive(true);
  });
  buildHouseAdManagers(buttons);
}

}  // namespace dogsim
