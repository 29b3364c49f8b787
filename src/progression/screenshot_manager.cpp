/*
 * Takes a picture of the game view and offers it for sharing in a preview panel. TakeScreenshot
 * starts Capture, which hides the canvases until the frame is drawn, stores the picture in
 * currentScreenshot and calls ShowPreview. The panel comes from the scene or is built in code the
 * first time, and its buttons lead to OnShareClicked and ClosePreview. Sharing pays coins up to a
 * daily limit kept in PlayerPrefs as a date and a count, and closing drops the picture.
 */
#include "progression/screenshot_manager.h"

#include <string>
#include <utility>
#include <vector>

#include "core/player_prefs_key.h"
#include "platform/engine/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_statics.h"
#include "platform/render/screen_capture.h"
#include "platform/services/share_sheet.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "screens/explore_ui.h"
#include "screens/fallback_panel_builder.h"
#include "screens/home_screen.h"
#include "screens/panel_controls.h"
#include "screens/panel_lookup.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

Ref<ScreenshotManager> ScreenshotManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { ScreenshotManager::Instance.reset(); }};

using B = FallbackPanelBuilder;
using namespace panel_controls;

constexpr Color kGold{1.0f, 0.85f, 0.3f, 1.0f};

Button& BarButton(Transform& bar, const char* name, const char* textName, const char* label, Vector2 min,
                  Vector2 max, Color color) {
  GameObject& object = B::MakeUiObject(bar, name, min, max);
  object.addComponent<Image>()->setColor(color);
  Button* button = object.addComponent<Button>();
  B::MakeFallbackText(object.transform(), textName, label, {0.0f, 0.0f}, {1.0f, 1.0f}, 22, Color::white());
  return *button;
}

}  // namespace

void ScreenshotManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void ScreenshotManager::OnDestroy() {
  currentScreenshot.reset();
  // A duplicate going away must not clear the Instance of the manager that stayed.
  if (Instance.get() == this) Instance.reset();
}

void ScreenshotManager::TakeScreenshot() {
  // A second capture started during the wait would record the canvases as disabled and, on
  // restoring, leave them hidden.
  if (isCapturing) return;
  isCapturing = true;
  startRoutine(Capture());
}

Routine ScreenshotManager::Capture() {
  std::vector<std::pair<Ref<Canvas>, bool>> canvases;
  for (Canvas* canvas : GameObject::findObjectsOfType<Canvas>()) {
    // The old state is kept so that a canvas that was already off stays off afterwards.
    canvases.emplace_back(canvas, canvas->enabled());
    canvas->setEnabled(false);
  }
  // Waits until a frame has been drawn without the canvases; capturing at once could still show
  // them.
  co_await EndOfFrame();
  currentScreenshot.reset();
  currentScreenshot = ScreenCapture::CaptureScreenshotAsTexture();
  for (auto& [canvas, wasEnabled] : canvases) {
    // A canvas may have been destroyed during the wait, so the Ref is checked again.
    if (Canvas* live = canvas.get()) live->setEnabled(wasEnabled);
  }
  isCapturing = false;
  ShowPreview();
}

void ScreenshotManager::ShowPreview() {
  if (!previewPanel) CreatePreviewPanel();
  SetShown(previewPanel.get(), true);
  if (RawImage* image = previewImage.get()) image->setTexture(currentScreenshot);
  UpdateRewardHint();
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideBannerAds();
}

void ScreenshotManager::CreatePreviewPanel() {
  if (GameObject* found = PanelLookup::FindInScene("ScreenshotPreviewPanel")) {
    previewPanel = found;
    previewImage = PanelLookup::FindChild<RawImage>(found, "PreviewImage");
    rewardHintText = PanelLookup::FindChild<Text>(found, "RewardHint");
    shareButton = PanelLookup::FindChild<Button>(found, "ShareButton");
    closeButton = PanelLookup::FindChild<Button>(found, "CloseButton");
  } else if (Canvas* canvas = PanelLookup::FindMainCanvas()) {
    previewPanel = CreateFallbackPanel(canvas->transform());
  } else {
    // previewPanel stays empty here, so the next ShowPreview tries again.
    return;
  }
  // The buttons may outlive this manager; through a Ref a late click finds nothing and does
  // nothing.
  Ref<ScreenshotManager> self = this;
  OnClick(shareButton, [self] {
    if (ScreenshotManager* manager = self.get()) manager->OnShareClicked();
  });
  OnClick(closeButton, [self] {
    if (ScreenshotManager* manager = self.get()) manager->ClosePreview();
  });
}

// Uses the same object names that CreatePreviewPanel looks up in a scene panel. From the bottom up
// the heights are buttons 0.02 to 0.08, hint 0.08 to 0.14, picture 0.15 to 0.92 and title 0.93 to
// 0.99, so nothing overlaps.
GameObject* ScreenshotManager::CreateFallbackPanel(Transform& canvas) {
  GameObject& panel = B::MakeUiObject(canvas, "ScreenshotPreviewPanel", {0.0f, 0.0f}, {1.0f, 1.0f});
  panel.addComponent<Image>()->setColor({0.0f, 0.0f, 0.0f, 0.85f});
  Transform& p = panel.transform();
  previewImage = B::MakeUiObject(p, "PreviewImage", {0.05f, 0.15f}, {0.95f, 0.92f}).addComponent<RawImage>();
  B::MakeFallbackText(p, "TitleText", "Screenshot Preview", {0.1f, 0.93f}, {0.9f, 0.99f}, 28, Color::white());
  rewardHintText = &B::MakeFallbackText(p, "RewardHint", "+20 Coins for sharing!", {0.2f, 0.08f},
                                        {0.8f, 0.14f}, 20, kGold);
  Transform& bar = B::MakeUiObject(p, "ButtonBar", {0.1f, 0.02f}, {0.9f, 0.08f}).transform();
  shareButton = &BarButton(bar, "ShareButton", "ShareText", "Share", {0.05f, 0.0f}, {0.48f, 1.0f},
                           {0.2f, 0.6f, 0.2f, 1.0f});
  closeButton = &BarButton(bar, "CloseButton", "CloseText", "Close", {0.52f, 0.0f}, {0.95f, 1.0f},
                           {0.5f, 0.15f, 0.1f, 1.0f});
  return &panel;
}

int ScreenshotManager::RewardsLeftToday() {
  // A count stored under another date is from another day and is ignored: 3 used yesterday still
  // leaves 3 today.
  if (PlayerPrefs::getString(SHARE_DATE_KEY, "") != Clock::localDateCompact()) return MAX_DAILY_SHARE_REWARDS;
  return MAX_DAILY_SHARE_REWARDS - PlayerPrefs::getInt(SHARE_COUNT_KEY, 0);
}

void ScreenshotManager::UpdateRewardHint() {
  const int left = RewardsLeftToday();
  SetText(rewardHintText, left <= 0 ? std::string("Daily share rewards used up")
                                    : "+" + std::to_string(SHARE_COIN_REWARD) + " Coins for sharing! (" +
                                          std::to_string(left) + " rewards left today)");
}

void ScreenshotManager::OnShareClicked() {
  // Closing drops the picture, so a further click on Share neither shares nor pays.
  if (!currentScreenshot) return;
  if (ShareSheet* sheet = Engine::current().findModule<ShareSheet>()) {
    sheet->share(ShareRequest{
        .subject = "Ri Dor Avozuvive",
        .text = "Check out my dog adventure! Download: market://details?id=" + Application::identifier(),
        .picture = currentScreenshot,
        .showChooser = true,
        .chooserTitle = "Share via...",
    });
  }
  TryRewardCoins();
  ClosePreview();
}

// On a new day the date is written and the count restarts: 3 from yesterday becomes 1, and
// RewardsLeftToday then gives 2. Date and count must change together, or yesterday's count would
// pass for today's.
void ScreenshotManager::TryRewardCoins() {
  const std::string today = Clock::localDateCompact();
  int count = 0;
  if (PlayerPrefs::getString(SHARE_DATE_KEY, "") != today) {
    PlayerPrefs::setString(SHARE_DATE_KEY, today);
  } else {
    count = PlayerPrefs::getInt(SHARE_COUNT_KEY, 0);
    if (count >= MAX_DAILY_SHARE_REWARDS) return;
  }
  PlayerPrefs::setInt(SHARE_COUNT_KEY, count + 1);
  if (ExploreUI* hud = ExploreUI::main.get()) {
    hud->AddCoins(SHARE_COIN_REWARD, "Share", "Screenshot");
  } else if (IsHomeScreenShown()) {
    PlayerPrefsKey::AddGameCoins(SHARE_COIN_REWARD, "Share", "Screenshot");
  }
}

void ScreenshotManager::ClosePreview() {
  SetShown(previewPanel.get(), false);
  currentScreenshot.reset();
  // The image is emptied too, as it would otherwise still point at the dropped picture.
  if (RawImage* image = previewImage.get()) image->setTexture(nullptr);
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads != nullptr && IsHomeScreenShown()) ads->ShowBannerAds(TextAnchor::LowerCenter);
}

}  // namespace dogsim
