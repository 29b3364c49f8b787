/*
 * Wires the panel's buttons once at start, finding them by object name below the panel. A click on
 * an app button passes that button's name on as the store id, so renaming the object changes the
 * page it opens. Closing hides the panel without destroying it, which keeps the handlers for the
 * next showing.
 */
#include "services/houseads/panel_more.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/store_links.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {
namespace {

// Goes depth first and returns the first match, or null when nothing below `parent` has the name.
GameObject* findUnder(GameObject& parent, std::string_view name) {
  for (int i = 0; i < parent.transform().childCount(); ++i) {
    GameObject& child = parent.transform().getChild(i)->gameObject();
    if (child.name() == name) return &child;
    if (GameObject* found = findUnder(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void PanelMore::Start() {
  Ref<PanelMore> self = this;
  if (GameObject* close = findUnder(gameObject(), "CloseButton")) {
    if (Button* button = close->getComponent<Button>()) {
      button->onClick().add([self] {
        if (PanelMore* panel = self.get()) panel->CloseMoreApp();
      });
    }
  }
  GameObject* apps = findUnder(gameObject(), "AppButtons");
  // The close button is already wired here, so a panel without app buttons can still be closed.
  if (apps == nullptr) return;
  for (Button* button : apps->getComponentsInChildren<Button>(true)) {
    // The name is read once, during wiring, and serves as the id for later clicks.
    button->onClick().add([self, id = button->gameObject().name()] {
      if (PanelMore* panel = self.get()) panel->ClickMoreApp(id);
    });
  }
}

void PanelMore::ClickMoreApp(std::string_view ButtonName) {
  UrlOpener::OpenURL(StoreLinks::webPage(ButtonName));
}

void PanelMore::CloseMoreApp() {
  // The banner request is skipped when there is no ad manager, but the panel is hidden either way.
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->ShowBannerAds(TextAnchor::LowerCenter);
  gameObject().setActive(false);
}

}  // namespace dogsim
