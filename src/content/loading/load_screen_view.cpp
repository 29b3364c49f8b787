/*
 * Builds the loading screen's UI in code and returns the manager that runs it. The static helpers
 * each add one part under a shared canvas, and buildLoadScreenView then stores the parts the
 * manager needs in its fields. Creation order is also drawing order, from the sky at the back to
 * the fader in front, so moving a call changes what covers what.
 */
#include "content/loading/load_screen_view.h"

#include <array>

#include "content/loading/loading_pictures.h"
#include "content/petcare/care_ui_kit.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/loading_scene_manager.h"
#include "screens/ui_position.h"

namespace dogsim {
namespace {

using namespace care_ui;

constexpr Color kSky = Color::hex(0x8EC9F0);
constexpr Color kGrass = Color::hex(0x7CB342);
constexpr float kGrassHeight = 320.0f;
// Clear of the bottom banner's strip and the safe margin.
constexpr float kBarBottom = 90.0f + kMargin + 24.0f;
constexpr Vector2 kBarSize{1200.0f, 40.0f};
constexpr Vector2 kNoticeSize{1100.0f, 96.0f};
// Measured from the screen's centre. A notice spans -142 to -238, which leaves 42 below the paw,
// whose lower edge is at 70 - 170 = -100.
constexpr float kNoticeY = -190.0f;
// The reference screen's short side, the unit the title bar is placed in.
constexpr float kReferenceHeight = 1080.0f;

// The size is part of the type, so adding a tip means raising the 4. The random pick follows
// kTips.size().
constexpr std::array<const char*, 4> kTips = {
    "Tip: feed, rest and play with your dog every day to keep it happy.",
    "Tip: your dog gets hungry even while the game is closed.",
    "Tip: open bone boxes in the outdoor maps for coins.",
    "Tip: finish quests to climb levels and earn rewards.",
};

GameObject& buildCanvas() {
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  canvas->addComponent<RectTransform>();
  canvas->addComponent<CanvasScaler>();
  return *canvas;
}

void buildScenery(Transform& canvas) {
  Fill(FullScreen(canvas, "Sky"), kSky, false);
  GameObject& grass = FullScreen(canvas, "Grass");
  RectTransform& rect = RectTransform::of(grass);
  // Both anchors lie on the bottom edge and span its full width. A width delta of 0 therefore
  // means screen width, while the height delta is the real height of the strip.
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.setPivot({0.5f, 0.0f});
  rect.setSizeDelta({0.0f, kGrassHeight});
  Fill(grass, kGrass, false);
  Icon(canvas, "Paw", loading_pictures::kPaw, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 70.0f}, {340.0f, 340.0f}});
}

/// The title card, kept below a notch or a top banner.
void buildTitle(Transform& canvas) {
  // Starts where the placer puts it on a screen without a notch, so the first frame does not jump.
  GameObject& bar =
      Node(canvas, "TitleBar", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kMargin}, {900.0f, 132.0f}});
  Card(bar, kPanel);
  std::string title = Engine::current().options().productName;
  Label(bar.transform(), "Title", title.empty() ? "dogsim" : title,
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {860.0f, 110.0f}}, kTitleSize, kText);
  auto* placer = bar.addComponent<UIPosition>();
  placer->CurrentUIType = UIPosition::UIType::RectContainer;
  placer->UIWidth = kReferenceHeight;
  // Repeats the offset in the bar's starting layout above; change both together or the title will
  // jump when the placer runs.
  placer->Offset = {0.0f, -kMargin, 0.0f};
  placer->ContainerRect = &RectTransform::of(bar);
}

// Both notices use the same position and size, so only one should be visible at a time. The text
// is 48 narrower than the panel, leaving 24 on each side.
GameObject& buildNotice(Transform& canvas, const char* name, const char* text, int size, Color color) {
  GameObject& panel = Node(canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kNoticeY}, kNoticeSize});
  Card(panel, kPanel);
  Label(panel.transform(), "Text", text, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kNoticeSize - Vector2{48.0f, 0.0f}},
        size, color);
  return panel;
}

Slider& buildProgress(Transform& canvas) {
  Slider& bar =
      Bar(canvas, "LoadingProgressBar", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBarBottom}, kBarSize}, kPrimary);
  bar.gameObject().addComponent<CanvasGroup>();
  // Sets the starting value without calling change listeners.
  bar.setValueWithoutNotify(0.0f);
  // Needs a range that leaves out its upper bound, so four tips give indices 0 to 3.
  const char* tip = kTips[static_cast<std::size_t>(Random::range(0, static_cast<int>(kTips.size())))];
  // Parented to the canvas rather than the bar, so the bar's CanvasGroup does not affect it. It
  // sits 40 above the bar's top edge.
  Label(canvas, "Tip", tip,
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBarBottom + kBarSize.y + 40.0f}, {1600.0f, 48.0f}}, kBodySize,
        kText);
  return bar;
}

}  // namespace

LoadingSceneManager& buildLoadScreenView() {
  // Must come before buildScenery, which uses the paw picture by its path.
  registerLoadingPictures(Resources::current());
  GameObject& canvas = buildCanvas();
  Transform& root = canvas.transform();
  buildScenery(root);
  buildTitle(root);
  GameObject& tips =
      buildNotice(root, "AdsTipsPanel", "Ads keep this game free. One may show while the game loads.",
                  kBodySize, kTextSecondary);
  GameObject& loading = buildNotice(root, "LoadingObjPanel", "Loading...", kHeadingSize, kText);
  // The ad notice starts visible and this panel hidden, since they occupy the same spot.
  loading.setActive(false);
  Slider& progress = buildProgress(root);
  GameObject& nativeArea =
      Node(root, "NativeAdArea", {{0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kBarBottom}, {360.0f, 200.0f}});
  GameObject& fader = FullScreen(root, "Fader");
  // Starts fully transparent and inactive; the manager gets the image itself, so it can change the
  // colour.
  Image& faderImage = Fill(fader, Color{0.0f, 0.0f, 0.0f, 0.0f}, false);
  fader.setActive(false);

  // The fields are filled after the component is added, so code that runs during addComponent
  // cannot rely on them.
  auto* loader = canvas.addComponent<LoadingSceneManager>();
  loader->autoLoading = true;
  loader->slider = &progress;
  loader->LoadingProgressBar = progress.gameObject().getComponent<CanvasGroup>();
  loader->AdsTipsPanel = &tips;
  loader->LoadingObjPanel = &loading;
  loader->NativeAdPlacementTarget = &RectTransform::of(nativeArea);
  loader->Fader = &faderImage;
  return *loader;
}

}  // namespace dogsim
