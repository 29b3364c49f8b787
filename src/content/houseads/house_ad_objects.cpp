/*
 * Builds the objects behind the house ads and the more-games panel, and fills the fields of the
 * service components that run them. The ad buttons come first, hidden, and their pointers then go
 * to the view manager, which sits on a canvas of its own. The panel stands apart from both: it
 * takes its apps from promotedApps and is returned switched off for the caller to open.
 */
#include "content/houseads/house_ad_objects.h"

#include <string>

#include "content/houseads/house_ad_pictures.h"
#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/houseads/more_game.h"
#include "services/houseads/panel_more.h"
#include "services/houseads/vask_ad_manager.h"
#include "services/houseads/vask_ad_ui_manager.h"

namespace dogsim {
namespace {

using namespace care_ui;

// Above the game's screens, below the mediation ads' own panels.
constexpr int kHouseAdSortingOrder = 700;
constexpr float kButtonWidth = 420.0f;
constexpr float kSlotWidth = 300.0f;

// `y` is measured from the top. The callers use 200, 320 and 440, so a step of 120 has to hold a
// button of kTouchTarget height.
Button* hiddenButton(Transform& parent, const char* name, const char* label, float y) {
  Button& button = TextButton(parent, name, label, TopLeft(kMargin, y, kButtonWidth, kTouchTarget), kPrimary,
                              kPrimaryText);
  button.gameObject().setActive(false);
  return &button;
}

void moreGameSlots(Transform& body) {
  GameObject& slots = Node(body, "MoreGame", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {1000.0f, 360.0f}});
  auto* moreGame = slots.addComponent<MoreGame>();
  moreGame->applist = promotedApps();
  for (int i = 0; i < 3; ++i) {
    // Centres the three slots on the row: with a step of 300 + 40, `x` is -340, 0 and 340.
    const float x = (static_cast<float>(i) - 1.0f) * (kSlotWidth + 40.0f);
    const std::string slot = "Slot" + std::to_string(i);
    GameObject& icon =
        Node(slots.transform(), slot + "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 50.0f}, {220.0f, 220.0f}});
    Image& image = Fill(icon, Color::white());
    image.setPreserveAspect(true);
    icon.addComponent<Button>();
    Text& title = Label(slots.transform(), slot + "Title", "",
                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, -110.0f}, {kSlotWidth, 60.0f}}, kBodySize, kText);
    // The two lists run in parallel: index `i` in both means the same slot, so an icon and its
    // title have to be added together.
    moreGame->iconImage.emplace_back(&image);
    moreGame->iconTitle.emplace_back(&title);
  }
}

void featuredAppButtons(Transform& body) {
  GameObject& row =
      Node(body, "AppButtons", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kMargin + 48.0f}, {900.0f, 96.0f}});
  const std::vector<AppInfo> apps = promotedApps();
  // Picks by position, here Horse Trails and Duck Pond, so reordering the app table changes the
  // choice, and the table needs at least eight rows. The pointers reach into the local `apps`,
  // which has to outlive the loop.
  const AppInfo* featured[] = {&apps[1], &apps[7]};
  float x = -230.0f;
  for (const AppInfo* app : featured) {
    // The object is named after the app's identifier, while the label shows its name. Centres at
    // -230 and 230 with a width of 436 leave a gap of 24.
    TextButton(row.transform(), app->app_identi, app->app_name,
               {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {436.0f, 96.0f}}, kSecondary, kText);
    x += 460.0f;
  }
}

}  // namespace

HouseAdButtons buildHouseAdButtons(Transform& parent) {
  return {hiddenButton(parent, "ShowFullAdsBtn", "Full-screen house ad", 200.0f),
          hiddenButton(parent, "ShowBannerUpperAdsBtn", "Banner at the top", 320.0f),
          hiddenButton(parent, "ShowBannerLowerAdsBtn", "Banner at the bottom", 440.0f)};
}

void buildHouseAdManagers(const HouseAdButtons& buttons) {
  auto* client = GameObject::create("VaskAdManager")->addComponent<VaskAdManager>();
  client->isChild = false;
  client->defaultFullscreenAd = defaultFullscreenRecord();
  client->defaultBannerAd = defaultBannerRecord();

  GameObject* views = GameObject::create("VaskAdUIManager");
  views->addComponent<Canvas>()->setSortingOrder(kHouseAdSortingOrder);
  views->addComponent<CanvasScaler>();
  RectTransform::of(*views);
  auto* manager = views->addComponent<VaskAdUIManager>();
  // The views go under this same object, so they are drawn with its canvas and sorting order.
  manager->parentCanvas = &views->transform();
  manager->ShowFullAdsBtn = buttons.fullscreen;
  manager->ShowBannerUpperAdsBtn = buttons.upperBanner;
  manager->ShowBannerLowerAdsBtn = buttons.lowerBanner;
}

GameObject& buildMoreGamesPanel(Transform& canvas) {
  GameObject& panel = FullScreen(canvas, "PanelMore");
  Fill(panel, kDim);
  panel.addComponent<PanelMore>();
  GameObject& body = Node(panel.transform(), "Body", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200.0f, 760.0f}});
  Card(body, kPanel);
  Label(body.transform(), "Title", "More Games", TopLeft(0.0f, 36.0f, 1200.0f, 70.0f), kTitleSize, kText);
  moreGameSlots(body.transform());
  featuredAppButtons(body.transform());
  // The body is 1200 by 760 around the centre, so its top right corner is at (600, 380). The
  // button's centre lies 60 in from both edges, at (540, 320).
  TextButton(panel.transform(), "CloseButton", "X",
             {{0.5f, 0.5f}, {0.5f, 0.5f}, {600.0f - 60.0f, 380.0f - 60.0f}, {kTouchTarget, kTouchTarget}},
             kSecondary, kText, kHeadingSize);
  panel.setActive(false);
  return panel;
}

}  // namespace dogsim
