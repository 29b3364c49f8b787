/*
 * Builds the puzzle's menu screen in code and registers the puzzle scenes by name. One UIDragMenu
 * component is the hub: the helpers store the widgets they make in its fields and route clicks and
 * slider changes back to its methods. The pictures must be painted and the menu must exist before
 * the widgets are built. Most handlers hold the menu through a Ref and do nothing when it yields
 * null.
 */
#include <string>

#include "content/puzzle/puzzle_icons.h"
#include "content/puzzle/puzzle_pictures.h"
#include "content/puzzle/puzzle_scenes.h"
#include "content/puzzle/puzzle_sounds.h"
#include "content/puzzle/puzzle_ui.h"
#include "content/world/home_stage.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/texture.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "puzzle/puzzle_prefs.h"
#include "puzzle/ui_drag_menu.h"

namespace dogsim {

using namespace care_ui;
using namespace puzzle_ui;

namespace {

constexpr float kCardWidth = 300.0f;
constexpr float kCardHeight = 344.0f;
constexpr float kGap = 24.0f;
constexpr int kGridColumns = 3;

// Places one card by its index, filling rows from the left. Index 4 lands in column 1, row 1,
// which gives x = 324 and y = 368 inside the grid.
void PictureCard(Transform& grid, const PuzzlePicture& picture, int index, UIDragMenu& menu) {
  const float x = static_cast<float>(index % kGridColumns) * (kCardWidth + kGap);
  const int row = index / kGridColumns;
  const float y = static_cast<float>(row) * (kCardHeight + kGap);
  GameObject& card =
      Node(grid, "Picture" + std::string(picture.name), TopLeft(x, y, kCardWidth, kCardHeight));
  Card(card, kPanel);
  Button* button = card.addComponent<Button>();
  // The card's width serves for both sides, which makes the frame a 276 unit square ending at y =
  // 288. The caption starts at 292 and ends at 340, inside the card's 344.
  FramedPicture(card.transform(), "Frame", TopLeft(12.0f, 12.0f, kCardWidth - 24.0f, kCardWidth - 24.0f),
                Resources::LoadAsset<Texture2D>(PuzzlePrefs::PicturePath(picture.name)));
  Label(card.transform(), "Caption", std::string(picture.title),
        TopLeft(0.0f, kCardWidth - 8.0f, kCardWidth, 48.0f), kBodySize, kText);
  // The handler owns a copy of the name and checks the menu at the time of the click, so it relies
  // on neither the card's arguments nor a menu that still exists.
  button->onClick().add([ref = Ref<UIDragMenu>(&menu), name = std::string(picture.name)] {
    if (UIDragMenu* m = ref.get()) m->EnterGame(name);
  });
}

void PictureGrid(Transform& root, UIDragMenu& menu) {
  // Three cards and two gaps make 948, so centring on a 1920 wide screen puts the left edge at
  // 486. The height below allows two rows, enough for six pictures; a seventh would start a third
  // row beneath the node's rectangle.
  const float width = kGridColumns * kCardWidth + (kGridColumns - 1) * kGap;
  GameObject& grid =
      Node(root, "Pictures", TopLeft((1920.0f - width) * 0.5f, 196.0f, width, 2 * kCardHeight + kGap));
  for (std::size_t i = 0; i < kPuzzlePictures.size(); ++i) {
    PictureCard(grid.transform(), kPuzzlePictures[i], static_cast<int>(i), menu);
  }
}

// Builds a tile with an icon, a label and a slider. The two parts the menu needs go back by
// different ways: the icon's image through picture, the slider as the result.
Slider& VolumeRow(Transform& body, const char* name, float y, Ref<Image>& picture) {
  GameObject& button =
      Node(body, std::string(name) + "Button", TopLeft(kMargin, y, kTouchTarget, kTouchTarget));
  // Despite its name, this node gets no Button component here, and its card is no raycast target.
  Card(button, kSecondary).setRaycastTarget(false);
  GameObject& icon = FullScreen(button.transform(), "Icon");
  RectTransform::of(icon).stretch({14.0f, 14.0f}, {-14.0f, -14.0f});
  Image& image = Fill(icon, kText, false);
  image.setPreserveAspect(true);
  // No sprite is set on the image here. The menu receives this handle and, separately, the pair of
  // sprites for the sound-on and muted states.
  picture = &image;
  Label(body, std::string(name) + "Label", name, TopLeft(168.0f, y, 200.0f, kTouchTarget), kHeadingSize,
        kText, TextAnchor::MiddleLeft);
  return VolumeSlider(body, std::string(name) + "Slider", TopLeft(380.0f, y + 16.0f, 520.0f, 64.0f));
}

// Fills the menu's settings fields first and connects the handlers afterwards, so a slider event
// already finds both sliders, both icons and their sprites in place.
void SettingsPanel(Transform& root, UIDragMenu& menu) {
  GameObject& panel = Overlay(root, "SettingPanel");
  GameObject& body = PanelBody(panel, {960.0f, 620.0f}, "Settings");
  menu.SettingPanel = &panel;
  menu.MusicSlider = &VolumeRow(body.transform(), "Music", 150.0f, menu.MusicButton);
  menu.SoundSlider = &VolumeRow(body.transform(), "Sound", 290.0f, menu.SoundButton);
  menu.MusicSprites = puzzleMusicSprites();
  menu.SoundSprites = puzzleSoundSprites();
  // An empty node that reserves 540 by 150 units; the menu is given only its rectangle. It ends at
  // y = 580, within the body's height of 620.
  menu.SettingsNativeAdPlacementTarget =
      &RectTransform::of(Node(body.transform(), "NativeAdArea", TopLeft(kMargin, 430.0f, 540.0f, 150.0f)));
  Button& close = TextButton(body.transform(), "CloseButton", "Close",
                             TopLeft(632.0f, 476.0f, 280.0f, kTouchTarget), kPrimary, kPrimaryText);
  close.onClick().add([ref = Ref<UIDragMenu>(&menu)] {
    if (UIDragMenu* m = ref.get()) m->ShowSettingPanel(false);
  });
  menu.MusicSlider->onValueChanged().add([ref = Ref<UIDragMenu>(&menu)](float v) {
    if (UIDragMenu* m = ref.get()) m->OnMusicValueChanged(v);
  });
  menu.SoundSlider->onValueChanged().add([ref = Ref<UIDragMenu>(&menu)](float v) {
    if (UIDragMenu* m = ref.get()) m->OnSoundValueChanged(v);
  });
}

// The buttons sit side by side at the right: Settings ends at 1628, Back starts at 1652 and ends
// at 1872, leaving 48 units to the edge of a 1920 wide screen.
void TopButtons(Transform& root, UIDragMenu& menu) {
  Button& settings = TextButton(root, "SettingsButton", "Settings",
                                TopLeft(1348.0f, kMargin, 280.0f, kTouchTarget), kSecondary, kText);
  // ShowSettingPanel takes an argument, so this button needs a lambda, while Back can pass
  // ExitGame directly.
  settings.onClick().add([ref = Ref<UIDragMenu>(&menu)] {
    if (UIDragMenu* m = ref.get()) m->ShowSettingPanel(true);
  });
  OnPress(TextButton(root, "BackButton", "Back", TopLeft(1652.0f, kMargin, 220.0f, kTouchTarget), kSecondary,
                     kText),
          menu, &UIDragMenu::ExitGame);
}

}  // namespace

void buildPuzzleMenuScene(Scene&) {
  // Must come before PictureGrid, whose cards load these textures by path. Pictures that are
  // already registered are not painted again.
  paintPuzzlePictures();
  Transform& root = buildHomeScreen().transform();
  Fill(FullScreen(root, "Shade"), Color{0.0f, 0.0f, 0.0f, 0.35f}, false);
  // The menu lives on an object of its own and is created before the grid, buttons and panel,
  // since each of those takes a reference to it.
  GameObject* owner = GameObject::create("UIDragMenu");
  UIDragMenu* menu = owner->addComponent<UIDragMenu>();
  menu->MusicAudio = &ChildSource(*owner, "Music", puzzleMusic());
  // The sound source starts without a clip, unlike the music source; the click clip is kept in a
  // field of the menu instead.
  menu->SoundAudio = &ChildSource(*owner, "Sound", nullptr);
  menu->ClickClip = puzzleClickClip();
  Label(root, "Title", "Picture Puzzle", TopLeft(kMargin, kMargin, 900.0f, 80.0f), kTitleSize, kText,
        TextAnchor::MiddleLeft);
  Label(root, "Subtitle", "Pick a picture, then drag the pieces back into place",
        TopLeft(kMargin, 124.0f, 1200.0f, 48.0f), kBodySize, kTextSecondary, TextAnchor::MiddleLeft);
  PictureGrid(root, *menu);
  TopButtons(root, *menu);
  SettingsPanel(root, *menu);
}

void registerPuzzleScenes(SceneManager& scenes) {
  scenes.registerScene("PuzzleMenu", buildPuzzleMenuScene);
  scenes.registerScene("PuzzleGame", buildPuzzleGameScene);
}

}  // namespace dogsim
