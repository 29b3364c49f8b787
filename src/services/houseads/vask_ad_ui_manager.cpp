/*
 * Turns the client's notices into views and controls which of them is visible. `Start` subscribes
 * and then starts the client; each notice reads the client's current record, builds a hidden view
 * from a template and makes it current. For each kind there is a current view and at most one
 * previous one, which is an older view still on screen when its successor arrived. Showing
 * activates the current view, and hiding also destroys the previous one. All views are held by
 * weak-style references that are tested before use.
 */
#include "services/houseads/vask_ad_ui_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/houseads/house_ad_view_kit.h"
#include "services/houseads/vask_ad_manager.h"
#include "services/houseads/vask_banner_ads_ui.h"
#include "services/houseads/vask_fullscreen_ads_ui.h"

namespace dogsim {

Ref<VaskAdUIManager> VaskAdUIManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { VaskAdUIManager::Instance.reset(); }};

void showButton(const Ref<Button>& button) {
  if (Button* b = button.get()) b->gameObject().setActive(true);
}

/// A view on screen when a newer one arrives stays up until the next hide;
/// a hidden one goes at once. Returns the view to keep as the previous one.
template <typename View>
Ref<View> replaceView(Ref<View>& current, Ref<View>& previous) {
  // Say A is on screen when B arrives: A is returned as the previous view. If C arrives while B is
  // still hidden, B is destroyed and A stays the previous one.
  View* old = current.get();
  current.reset();
  if (old == nullptr) return previous;
  if (!old->gameObject().activeSelf()) {
    Object::Destroy(&old->gameObject());
    return previous;
  }
  // Only one previous view is kept, so an older one goes before the visible view takes its place.
  if (View* older = previous.get()) Object::Destroy(&older->gameObject());
  return old;
}

template <typename View>
void hideView(Ref<View>& current, Ref<View>& previous) {
  // The previous view is destroyed for good, while the current one is only deactivated and can be
  // shown again.
  if (View* old = previous.get()) Object::Destroy(&old->gameObject());
  previous.reset();
  if (View* view = current.get()) view->gameObject().setActive(false);
}

}  // namespace

void VaskAdUIManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  SceneManager::DontDestroyOnLoad(gameObject());
}

void VaskAdUIManager::Start() {
  // A duplicate that `Awake` marked for destruction must not wire buttons or start the client a
  // second time.
  if (Instance.get() != this) return;
  WireShowButtons();
  VaskAdManager* client = VaskAdManager::Instance.get();
  if (client == nullptr) return;
  Ref<VaskAdUIManager> self = this;
  // Both subscriptions must come before `Initialize`, which raises the notices for the cached or
  // default records during the call; a later subscriber would miss them.
  fullscreenSubscription_ = client->OnFullscreenAdInit.add([self] {
    if (VaskAdUIManager* manager = self.get()) manager->OnFullscreenAdInit();
  });
  bannerSubscription_ = client->OnBannerAdInit.add([self] {
    if (VaskAdUIManager* manager = self.get()) manager->OnBannerAdInit();
  });
  client->Initialize();
}

void VaskAdUIManager::OnDestroy() {
  if (VaskAdManager* client = VaskAdManager::Instance.get()) {
    // Zero means that no subscription was made, as for a duplicate or when there was no client at
    // start.
    if (fullscreenSubscription_ != 0) client->OnFullscreenAdInit.remove(fullscreenSubscription_);
    if (bannerSubscription_ != 0) client->OnBannerAdInit.remove(bannerSubscription_);
  }
  if (Instance.get() == this) Instance.reset();
}

void VaskAdUIManager::WireShowButtons() {
  struct Wiring {
    Ref<Button> button;
    void (VaskAdUIManager::*show)();
  };
  // Pairs each button with the method it runs, so one loop wires all three; a button the scene
  // left unset is skipped.
  const Wiring wirings[] = {{ShowFullAdsBtn, &VaskAdUIManager::ShowFullscreenAd},
                            {ShowBannerUpperAdsBtn, &VaskAdUIManager::ShowUpperBanner},
                            {ShowBannerLowerAdsBtn, &VaskAdUIManager::ShowLowerBanner}};
  Ref<VaskAdUIManager> self = this;
  for (const Wiring& w : wirings) {
    Button* button = w.button.get();
    if (button == nullptr) continue;
    button->onClick().add([self, show = w.show] {
      if (VaskAdUIManager* manager = self.get()) (manager->*show)();
    });
  }
}

// A record with only a half-size picture gets its own template in portrait but shares
// "FullscreenAdPrefab-H" in landscape. The empty result makes `installView` fail like a missing
// template.
std::string VaskAdUIManager::FullscreenTemplatePath(const AdData& ad, bool portrait) {
  if (!ad.image_url.empty()) return std::string("FullscreenAdPrefab-") + (portrait ? "V" : "H");
  if (!ad.image_half_url.empty()) return portrait ? "FullhalfscreenAdPrefab" : "FullscreenAdPrefab-H";
  return {};
}

std::string VaskAdUIManager::BannerTemplatePath(bool portrait) {
  return std::string("BannerAdPrefab-") + (portrait ? "V" : "H");
}

template <typename View>
bool VaskAdUIManager::installView(const std::string& templatePath, const AdData& ad, Ref<View>& current,
                                  Ref<View>& previous, const char* missingWarning) {
  const Template* source = templatePath.empty() ? nullptr : Resources::Load(templatePath);
  GameObject* object = source != nullptr ? Resources::Instantiate(source, parentCanvas.get()) : nullptr;
  View* view = object != nullptr ? object->getComponent<View>() : nullptr;
  if (view == nullptr) {
    // The template was copied but lacks the expected view component, so the copy is removed rather
    // than left under the canvas.
    if (object != nullptr) Destroy(object);
    Log::warning(missingWarning);
    return false;
  }
  object->setActive(false);
  // Runs before `current` is assigned, because `replaceView` clears `current` and decides from the
  // old view's visibility whether it survives. All failure exits lie above, so a bad template
  // changes neither reference.
  previous = replaceView(current, previous);
  current = view;
  view->InitAd(ad);
  return true;
}

void VaskAdUIManager::OnFullscreenAdInit() {
  VaskAdManager* client = VaskAdManager::Instance.get();
  if (client == nullptr || !client->fullscreenAd) return;
  const AdData ad = *client->fullscreenAd;
  // Orientation is read at this moment; this class does not choose a template again until the next
  // notice.
  if (!installView(FullscreenTemplatePath(ad, HouseAdViewKit::IsPortrait()), ad, currentFullscreenAd,
                   PreviousFullscreenAd, "No fullscreen ads prefab!")) {
    return;
  }
  Log::info("Fullscreen Ads Load Succcess");
  showButton(ShowFullAdsBtn);
}

void VaskAdUIManager::OnBannerAdInit() {
  // Unlike the full-screen handler, this one logs an error when the record is missing.
  VaskAdManager* client = VaskAdManager::Instance.get();
  if (client == nullptr || !client->bannerAd) {
    Log::error("Banner is null");
    return;
  }
  const AdData ad = *client->bannerAd;
  if (!installView(BannerTemplatePath(HouseAdViewKit::IsPortrait()), ad, currentBannerView, PreviousBannerAd,
                   "No banner ads prefab!")) {
    return;
  }
  Log::info("Banner Ads Load Success");
  showButton(ShowBannerUpperAdsBtn);
  showButton(ShowBannerLowerAdsBtn);
}

void VaskAdUIManager::ShowFullscreenAd() {
  VaskFullscreenAdsUI* view = currentFullscreenAd.get();
  if (view == nullptr) {
    Log::info("Fullscreen Ads No Load!");
    return;
  }
  view->gameObject().setActive(true);
}

void VaskAdUIManager::HideFullscreenAd() {
  // The closed event follows in every case, even when no full-screen view was there to hide.
  hideView(currentFullscreenAd, PreviousFullscreenAd);
  FullscreenAdClosed.raise();
}

bool VaskAdUIManager::IsFullscreenLoad() const { return currentFullscreenAd.get() != nullptr; }

void VaskAdUIManager::ShowUpperBanner() { ShowBannerAd(TextAnchor::UpperCenter); }

void VaskAdUIManager::ShowLowerBanner() { ShowBannerAd(TextAnchor::LowerCenter); }

void VaskAdUIManager::ShowBannerAd(TextAnchor anchor) {
  VaskBannerAdsUI* view = currentBannerView.get();
  if (view == nullptr) {
    Log::info("Banner Ads No Load!");
    return;
  }
  view->gameObject().setActive(true);
  // Any other anchor still shows the banner but leaves it where it was.
  if (anchor != TextAnchor::UpperCenter && anchor != TextAnchor::LowerCenter) return;
  // The upper edge gives (0.5, 1) and the lower (0.5, 0). Using the same point as anchor and pivot
  // lays the banner against that edge, inside the parent.
  const Vector2 edge{0.5f, anchor == TextAnchor::UpperCenter ? 1.0f : 0.0f};
  RectTransform& rect = RectTransform::of(view->gameObject());
  rect.setAnchors(edge, edge);
  rect.setPivot(edge);
  rect.setAnchoredPosition({0.0f, 0.0f});
}

bool VaskAdUIManager::IsBannerLoad() const { return currentBannerView.get() != nullptr; }

void VaskAdUIManager::HideBannerAd() { hideView(currentBannerView, PreviousBannerAd); }

}  // namespace dogsim
