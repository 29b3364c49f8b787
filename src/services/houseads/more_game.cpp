/*
 * Picks three apps at start, fills the scene's icon and title slots with them and opens an app's
 * store link on a click. The indices in `currentApp` tie a slot to its app, and both display and
 * clicks resolve them through the same checked lookup. Before `Start` has run that list is empty,
 * so a click opens nothing.
 */
#include "services/houseads/more_game.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/services/store_links.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dogsim {

// For 10 apps the ranges are [0, 3), [3, 6) and [6, 10), so the last takes the remainder and the
// picks differ. With 1 or 2 apps a third is 0, the first two picks are both 0 and the last may
// repeat them.
std::vector<int> MoreGame::PickApps(int count) {
  const int third = count / 3;
  return {Random::range(0, third), Random::range(third, 2 * third), Random::range(2 * third, count)};
}

void MoreGame::Start() {
  currentApp = PickApps(static_cast<int>(applist.size()));
  for (std::size_t slot = 0; slot < iconImage.size(); ++slot) ShowSlot(slot);
  WireSlots();
}

// An empty list still yields three picks of 0, which the second check rejects. The pointer leads
// into `applist` and is valid only while that vector stays unchanged.
const AppInfo* MoreGame::AppOf(std::size_t slot) const {
  if (slot >= currentApp.size()) return nullptr;
  const auto index = static_cast<std::size_t>(currentApp[slot]);
  return index < applist.size() ? &applist[index] : nullptr;
}

void MoreGame::ShowSlot(std::size_t slot) {
  // Fewer apps than slots (an empty list) leave a slot as the scene made it.
  const AppInfo* app = AppOf(slot);
  if (app == nullptr) {
    Log::warning("MoreGame: no app for slot " + std::to_string(slot));
    return;
  }
  if (Image* icon = iconImage[slot].get()) icon->setSprite(app->app_icon);
  // The scene may give fewer titles than icons; such a slot shows its icon alone.
  if (slot < iconTitle.size()) {
    if (Text* title = iconTitle[slot].get()) title->setText(app->app_name);
  }
}

void MoreGame::WireSlots() {
  Ref<MoreGame> self = this;
  for (std::size_t slot = 0; slot < iconImage.size(); ++slot) {
    Image* icon = iconImage[slot].get();
    Button* button = icon != nullptr ? icon->gameObject().getComponent<Button>() : nullptr;
    if (button == nullptr) continue;
    // The handler keeps the slot, not the app, so the app is looked up at the time of the click.
    button->onClick().add([self, slot] {
      if (MoreGame* panel = self.get()) panel->ClickMoreApp(static_cast<int>(slot));
    });
  }
}

void MoreGame::ClickMoreApp(int index) {
  const AppInfo* app = index >= 0 ? AppOf(static_cast<std::size_t>(index)) : nullptr;
  if (app == nullptr) {
    Log::warning("MoreGame: no app in slot " + std::to_string(index));
    return;
  }
  UrlOpener::OpenURL(StoreLinks::marketLink(app->app_identi));
}

}  // namespace dogsim
