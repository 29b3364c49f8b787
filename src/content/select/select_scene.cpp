#include "content/select/select_scene.h"

#include <string>

#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "content/store/coin_panels.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/select_scene_ui.h"
#include "screens/timed_notice.h"
#include "screens/ui_center_on_child.h"
#include "world/map_list.h"

namespace dogsim {
namespace {

using namespace care_ui;

constexpr Vector2 kPageSize{1040.0f, 600.0f};
constexpr Vector2 kPreviewSize{420.0f, 420.0f};
// Below the dog card, above the bottom buttons.
constexpr float kGalleryY = -30.0f;
constexpr Color kBackground = Color::hex(0x3E2F27);
constexpr Color kCardColour = Color::hex(0x4E3B31);

void press(Button& button, SelectSceneUI& screen, void (SelectSceneUI::*handler)()) {
  coin_panels::OnPress(button, [self = Ref<SelectSceneUI>(&screen), handler] {
    if (SelectSceneUI* ui = self.get()) (ui->*handler)();
  });
}

void DogCard(Transform& canvas, SelectSceneUI& screen) {
  GameObject& card = Node(canvas, "DogCard", TopLeft(kMargin, kMargin, 620.0f, 200.0f));
  Card(card, kHudCard);
  Transform& c = card.transform();
  screen.playerIcon = &Icon(c, "PlayerIcon", "OutDoor/Player0", TopLeft(20.0f, 20.0f, 160.0f, 160.0f));
  Label(c, "LevelCaption", "Level", TopLeft(200.0f, 20.0f, 120.0f, 50.0f), kBodySize, kTextSecondary,
        TextAnchor::MiddleLeft);
  screen.playerLevel = &Label(c, "PlayerLevel", "1", TopLeft(320.0f, 20.0f, 120.0f, 50.0f), kHeadingSize,
                              kText, TextAnchor::MiddleLeft);
  Icon(c, "HealthIcon", care_icons::kHeart, TopLeft(200.0f, 84.0f, 44.0f, 44.0f));
  screen.healthSlider = &Bar(c, "HealthBar", TopLeft(256.0f, 90.0f, 334.0f, 32.0f), Good());
  Icon(c, "ExpIcon", growth_icons::kStar, TopLeft(200.0f, 134.0f, 44.0f, 44.0f));
  screen.LevelExpSlider = &Bar(c, "ExpBar", TopLeft(256.0f, 140.0f, 334.0f, 32.0f), kPrimary);
}

GameObject& MapPage(Transform& content, int index, const MapEntry& map, SelectSceneUI& screen) {
  const float x = static_cast<float>(index) * kPageSize.x;
  GameObject& page =
      Node(content, "Map" + std::to_string(index), {{0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, kPageSize});
  RectTransform::of(page).setPivot({0.0f, 0.5f});
  GameObject& card =
      Node(page.transform(), "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kPageSize - Vector2{40.0f, 0.0f}});
  Card(card, kCardColour);
  Transform& c = card.transform();
  Icon(c, "Preview", std::string(map.previewPicture).c_str(),
       {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, kPreviewSize});
  Label(c, "Title", std::string(map.title), {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 80.0f}},
        kTitleSize, kText);
  const std::string price = map.price == 0 ? "Free" : std::to_string(map.price) + " coins";
  GameObject& lock = Node(c, "LockMark", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, kPreviewSize});
  Fill(lock, Color::hex(0x000000, 0.45f), false);
  Icon(lock.transform(), "LockIcon", growth_icons::kLock,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 30.0f}, {140.0f, 140.0f}});
  Label(lock.transform(), "Price", price, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -90.0f}, {600.0f, 60.0f}},
        kHeadingSize, kCoin);
  GameObject& open = Node(c, "UnlockedMark", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-50.0f, -50.0f}, {220.0f, 64.0f}});
  Card(open, Good());
  Label(open.transform(), "Text", "Unlocked", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {220.0f, 64.0f}}, kBodySize,
        kPrimaryText);
  screen.lockMarks.emplace_back(&lock);
  screen.unlockedMarks.emplace_back(&open);
  return page;
}

UICenterOnChild& Gallery(Transform& canvas, SelectSceneUI& screen) {
  GameObject& view = Node(canvas, "MapGallery", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kGalleryY}, kPageSize});
  view.addComponent<RectMask2D>();
  auto* scroll = view.addComponent<ScrollRect>();
  scroll->setVertical(false);
  scroll->setInertia(false);
  const auto maps = MapList::maps();
  GameObject& content =
      Node(view.transform(), "MapPages",
           {{0.0f, 0.5f}, {0.0f, 0.5f}, {}, {kPageSize.x * static_cast<float>(maps.size()), kPageSize.y}});
  RectTransform::of(content).setPivot({0.0f, 0.5f});
  scroll->setContent(&RectTransform::of(content));
  for (size_t i = 0; i < maps.size(); ++i) {
    MapPage(content.transform(), static_cast<int>(i), maps[i], screen);
    screen.sceneNames.emplace_back(maps[i].sceneName);
    screen.prices.push_back(maps[i].price);
  }
  auto* pager = view.addComponent<UICenterOnChild>();
  pager->UIGrid = &content.transform();
  Button& left =
      TextButton(canvas, "ToLeft", "<",
                 {{0.5f, 0.5f}, {1.0f, 0.5f}, {-kPageSize.x * 0.5f - 20.0f, kGalleryY}, {120.0f, 180.0f}},
                 kSecondary, kText, kTitleSize);
  Button& right =
      TextButton(canvas, "ToRight", ">",
                 {{0.5f, 0.5f}, {0.0f, 0.5f}, {kPageSize.x * 0.5f + 20.0f, kGalleryY}, {120.0f, 180.0f}},
                 kSecondary, kText, kTitleSize);
  coin_panels::OnPress(left, [target = Ref<UICenterOnChild>(pager)] {
    if (target) target->ToLeft();
  });
  coin_panels::OnPress(right, [target = Ref<UICenterOnChild>(pager)] {
    if (target) target->ToRight();
  });
  return *pager;
}

void BottomButtons(Transform& canvas, SelectSceneUI& screen) {
  press(TextButton(canvas, "BackBtn", "Back",
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kMargin}, {260.0f, 110.0f}}, kSecondary, kText,
                   kHeadingSize),
        screen, &SelectSceneUI::BackGameScene);
  press(TextButton(canvas, "PuzzleBtn", "Puzzles",
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin + 290.0f, kMargin}, {260.0f, 110.0f}}, kSecondary,
                   kText, kHeadingSize),
        screen, &SelectSceneUI::PuzzleGameScene);
  const Place action{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kMargin}, {420.0f, 120.0f}};
  Button& play = TextButton(canvas, "PlayBtn", "Play", action, kPrimary, kPrimaryText, kTitleSize);
  press(play, screen, &SelectSceneUI::PlayButtonClick);
  screen.playBtn = &play;
  Button& unlock = TextButton(canvas, "UnlockBtn", "", action, kPrimary, kPrimaryText, kTitleSize);
  Transform& u = unlock.gameObject().transform();
  Label(u, "Caption", "Unlock", {{0.0f, 0.5f}, {0.0f, 0.5f}, {30.0f, 0.0f}, {190.0f, 80.0f}}, kHeadingSize,
        kPrimaryText, TextAnchor::MiddleLeft);
  Icon(u, "CoinIcon", care_icons::kCoin, {{0.0f, 0.5f}, {0.0f, 0.5f}, {220.0f, 0.0f}, {56.0f, 56.0f}});
  screen.priceText =
      &Label(u, "PriceText", "0", {{0.0f, 0.5f}, {0.0f, 0.5f}, {285.0f, 0.0f}, {130.0f, 80.0f}}, kHeadingSize,
             kPrimaryText, TextAnchor::MiddleLeft);
  press(unlock, screen, &SelectSceneUI::BuyButtonClick);
  screen.unlockSceneBtn = &unlock;
  screen.shortOfCoinsText = &Label(canvas, "ShortOfCoins", "Not enough coins",
                                   {{0.5f, 0.0f}, {0.0f, 0.0f}, {240.0f, kMargin}, {420.0f, 120.0f}},
                                   kHeadingSize, Bad(), TextAnchor::MiddleLeft);
}

void CoinPieces(Transform& canvas, SelectSceneUI& screen) {
  coin_panels::Balance balance = coin_panels::CoinBalance(canvas);
  screen.coinText = balance.coins;
  screen.addCoinButton = balance.addCoin;
  press(*balance.addCoin, screen, &SelectSceneUI::ShowVideoPanel);
  coin_panels::Offer noCoins = coin_panels::NotEnoughCoinsPanel(canvas, "NoEnoughCoinPanel");
  screen.NoEnoughCoinPanel = noCoins.panel;
  coin_panels::OnPress(*noCoins.close, [panel = Ref<GameObject>(noCoins.panel)] {
    if (panel) panel->setActive(false);
  });
  coin_panels::Offer video = coin_panels::VideoForCoinsPanel(canvas, "VideoPanel");
  screen.VideoPanel = video.panel;
  press(*video.accept, screen, &SelectSceneUI::ShowVideo);
  press(*video.accept, screen, &SelectSceneUI::HideVideoPanel);
  press(*video.close, screen, &SelectSceneUI::HideVideoPanel);
  screen.notice = coin_panels::NoticeLine(canvas).getComponent<TimedNotice>();
}

}  // namespace

void buildSelectScene(Scene&) {
  Engine::current().module<InputSystem>().setTouchControlsShown(false);
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  canvas->addComponent<RectTransform>();
  canvas->addComponent<CanvasScaler>();
  Transform& c = canvas->transform();
  Fill(FullScreen(c, "Background"), kBackground, false);
  auto* screen = GameObject::create("SelectSceneUI")->addComponent<SelectSceneUI>();
  Label(c, "Title", "Choose a map", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kMargin}, {800.0f, 90.0f}},
        kTitleSize, kText);
  DogCard(c, *screen);
  screen->selectManager = &Gallery(c, *screen);
  BottomButtons(c, *screen);
  CoinPieces(c, *screen);
}

}  // namespace dogsim
