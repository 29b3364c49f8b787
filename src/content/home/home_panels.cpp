/*
 * Builds the home screen's settings, video offer and coin shortage panels and a short reward
 * notice, and stores the parts that GameSceneUI needs in its fields. The panels share one scheme:
 * OverlayPanel makes the hidden panel with its backdrop and returns the body, the builder fills
 * the body, and CloseWith connects the close button. Presses lead to GameSceneUI methods, except
 * for the text size, colour and save controls, which go to a PlayerOptionsControls component on
 * the settings body.
 */
#include "content/home/home_panels.h"

#include <functional>
#include <string>

#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "content/puzzle/puzzle_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "screens/game_scene_ui.h"
#include "screens/modal_panel.h"
#include "screens/player_options_controls.h"

namespace dogsim::home_panels {

using namespace care_ui;
using puzzle_ui::OnPress;

namespace {

// Also the height of the labels and sliders, so rows need a step larger than this: the volume rows
// at 140 and 250 leave a gap of 14.
constexpr float kRowHeight = 96.0f;
constexpr Vector2 kWideButton{360.0f, 110.0f};

/// A hidden full-screen panel that Escape closes: a dim backdrop whose press
/// runs `close`, and a centred body above it, which it returns.
GameObject& OverlayPanel(Transform& canvas, const std::string& name, Vector2 size, std::string title,
                         GameSceneUI& ui, void (GameSceneUI::*close)()) {
  GameObject& panel = FullScreen(canvas, name);
  // Created before the body so that the body lies above it; a press beside the body reaches the
  // backdrop and closes the panel.
  GameObject& backdrop = FullScreen(panel.transform(), name + "Backdrop");
  Fill(backdrop, kDim);
  OnPress(*backdrop.addComponent<Button>(), ui, close);
  GameObject& body = Node(panel.transform(), "PanelBody", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, size});
  Card(body, kPanel);
  Label(body.transform(), "Title", std::move(title), TopLeft(kMargin, 40.0f, size.x - 2.0f * kMargin, 72.0f),
        kTitleSize, kText);
  // CloseWith looks this component up on the body's parent, so it must be added before CloseWith
  // is called.
  panel.addComponent<ModalPanel>();
  panel.setActive(false);
  return body;
}

/// The panel's close button, which Escape presses too.
void CloseWith(GameObject& body, Button& close, GameSceneUI& ui, void (GameSceneUI::*handler)()) {
  OnPress(close, ui, handler);
  // Relies on the body being a direct child of the panel, as OverlayPanel arranges it.
  body.transform().parent()->gameObject().getComponent<ModalPanel>()->closeButton = &close;
}

// `x` shifts the button from the middle of the bottom edge. Two buttons at -192 and 192 have
// centres 384 apart, which leaves 24 between their widths of 360.
Button& BottomButton(GameObject& body, std::string name, std::string label, float x, Color color,
                     Color text) {
  return TextButton(body.transform(), std::move(name), std::move(label),
                    {{0.5f, 0.0f}, {0.5f, 0.0f}, {x, kMargin}, kWideButton}, color, text);
}

Toggle& OnOffToggle(Transform& parent, std::string name, const Place& place) {
  GameObject& object = Node(parent, std::move(name), place);
  // The card stays visible in both states, while the check on top of it appears only when the
  // toggle is on.
  Image& off = Card(object, kSecondary);
  // The check alone shows the state: the toggle fades its one graphic in and out.
  Image& check = Icon(object.transform(), "Checkmark", growth_icons::kCheck,
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {place.size.x * 0.7f, place.size.y * 0.7f}});
  // Lets presses on the check reach the card beneath it.
  check.setRaycastTarget(false);
  Toggle* toggle = object.addComponent<Toggle>();
  toggle->setTargetGraphic(&off);
  toggle->setGraphic(&check);
  // Starts on without calling listeners; a caller that wants it off resets it the same way.
  toggle->setIsOnWithoutNotify(true);
  return *toggle;
}

// Refers to components that belong to the scene objects, and only carries them from VolumeControls
// to the caller.
struct VolumeRow {
  Toggle& toggle;
  Slider& slider;
};

// Lays out one row in three columns measured from the margin: the label at 0, the toggle at 240
// and the slider at 380. The prefix names the objects, so "Music" gives "MusicLabel",
// "MusicToggle" and "MusicSlider", and each row needs its own prefix.
VolumeRow VolumeControls(GameObject& body, const char* label, const std::string& prefix, float y) {
  Transform& b = body.transform();
  Label(b, prefix + "Label", label, TopLeft(kMargin, y, 220.0f, kRowHeight), kHeadingSize, kText,
        TextAnchor::MiddleLeft);
  Toggle& toggle =
      OnOffToggle(b, prefix + "Toggle", TopLeft(kMargin + 240.0f, y, kTouchTarget, kTouchTarget));
  Slider& slider =
      puzzle_ui::VolumeSlider(b, prefix + "Slider", TopLeft(kMargin + 380.0f, y, 520.0f, kRowHeight));
  return {toggle, slider};
}

/// The text size, the colour-blind-safe colours and the save's export and import.
void PlayerOptionRows(GameObject& body, float y) {
  Transform& b = body.transform();
  // The component sits on the body, so it shares the lifetime of the controls it serves.
  auto* options = body.addComponent<PlayerOptionsControls>();
  Label(b, "TextSizeCaption", "Text size", TopLeft(kMargin, y, 220.0f, kRowHeight), kHeadingSize, kText,
        TextAnchor::MiddleLeft);
  Button& textSize = TextButton(b, "TextSizeBtn", "Normal", TopLeft(kMargin + 240.0f, y, 240.0f, kRowHeight),
                                kSecondary, kText);
  OnPress(textSize, *options, &PlayerOptionsControls::CycleTextSize);
  // Depends on TextButton naming its text child "Label"; the component needs that text to show the
  // chosen size.
  options->textSizeLabel = textSize.transform().find("Label")->gameObject().getComponent<Text>();
  Label(b, "ColourBlindCaption", "Colour-blind colours", TopLeft(548.0f, y, 300.0f, kRowHeight), kBodySize,
        kText, TextAnchor::MiddleLeft);
  Toggle& colourBlind = OnOffToggle(b, "ColourBlindToggle", TopLeft(856.0f, y, kTouchTarget, kTouchTarget));
  // Undoes the on state that OnOffToggle sets. No listener is attached yet, and the call would not
  // notify one anyway.
  colourBlind.setIsOnWithoutNotify(false);
  // The callback holds a Ref rather than a bare pointer and checks it on each change, so a change
  // that arrives after the component is gone does nothing.
  colourBlind.onValueChanged().add([self = Ref<PlayerOptionsControls>(options)](bool on) {
    if (PlayerOptionsControls* controls = self.get()) controls->OnColourBlindToggleChange(on);
  });
  options->colourBlindToggle = &colourBlind;
  // With y = 490 the transfer buttons start at 490 + 96 + 24 = 610, and the result text below them
  // at 610 + 96 + 8 = 714.
  const float transferY = y + kRowHeight + 24.0f;
  OnPress(TextButton(b, "ExportSaveBtn", "Export save",
                     TopLeft(kMargin, transferY, kWideButton.x, kRowHeight), kSecondary, kText),
          *options, &PlayerOptionsControls::ExportSave);
  OnPress(TextButton(b, "ImportSaveBtn", "Import save",
                     TopLeft(kMargin + kWideButton.x + 24.0f, transferY, kWideButton.x, kRowHeight),
                     kSecondary, kText),
          *options, &PlayerOptionsControls::ImportSave);
  // Starts empty and is handed to the options component, which can write the outcome of an export
  // or import into it.
  options->saveTransferText =
      &Label(b, "SaveTransferResult", "", TopLeft(kMargin, transferY + kRowHeight + 8.0f, 904.0f, 72.0f),
             kCaptionSize, kTextSecondary, TextAnchor::UpperLeft);
}

}  // namespace

void buildSettingsPanel(Transform& canvas, GameSceneUI& ui) {
  GameObject& body = OverlayPanel(canvas, "SettingsPanel", {1000.0f, 960.0f}, "Settings", ui,
                                  &GameSceneUI::CloseSettingsPanel);
  // OverlayPanel returns the body, so the panel itself is its parent. Storing the parent lets the
  // backdrop and the body be shown and hidden together.
  ui.SettingsPanel = &body.transform().parent()->gameObject();
  const VolumeRow music = VolumeControls(body, "Music", "Music", 140.0f);
  const VolumeRow sound = VolumeControls(body, "Sound", "Sound", 250.0f);
  ui.musicToggle = &music.toggle;
  ui.musicSlider = &music.slider;
  ui.soundToggle = &sound.toggle;
  ui.soundSlider = &sound.slider;
  // The new state is not passed on: the handler is called without arguments, and the toggle is
  // reachable through the field set above.
  music.toggle.onValueChanged().add([self = Ref<GameSceneUI>(&ui)](bool) {
    if (GameSceneUI* home = self.get()) home->OnMusicToggleChange();
  });
  sound.toggle.onValueChanged().add([self = Ref<GameSceneUI>(&ui)](bool) {
    if (GameSceneUI* home = self.get()) home->OnSoundToggleChange();
  });
  Transform& b = body.transform();
  // This row ends at 360 + 110 = 470, which leaves 20 before the player options at 490.
  OnPress(TextButton(b, "RateBtn", "Rate us", TopLeft(kMargin, 360.0f, kWideButton.x, kWideButton.y),
                     kPrimary, kPrimaryText),
          ui, &GameSceneUI::RateButtonClick);
  OnPress(TextButton(b, "ShareBtn", "Share",
                     TopLeft(kMargin + kWideButton.x + 24.0f, 360.0f, kWideButton.x, kWideButton.y), kPrimary,
                     kPrimaryText),
          ui, &GameSceneUI::ShareButtonClick);
  PlayerOptionRows(body, 490.0f);
  // Reserves the lower left corner for an advert; the close button is shifted 280 to the right of
  // the middle to leave that space free.
  ui.SettingsNativeAdPlacementTarget = &RectTransform::of(
      Node(b, "NativeAdArea", {{0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kMargin}, {400.0f, 110.0f}}));
  CloseWith(body, BottomButton(body, "SettingsCloseBtn", "Close", 280.0f, kSecondary, kText), ui,
            &GameSceneUI::CloseSettingsPanel);
}

void buildVideoPanel(Transform& canvas, GameSceneUI& ui) {
  GameObject& body = OverlayPanel(canvas, "VideoPanel", {960.0f, 560.0f}, "Need more coins?", ui,
                                  &GameSceneUI::CloseVideoPanel);
  ui.VideoPanel = &body.transform().parent()->gameObject();
  Transform& b = body.transform();
  // The amount comes from the constant in GameSceneUI, so the text follows when that value
  // changes.
  Label(b, "Offer", "Watch a whole video to earn " + std::to_string(GameSceneUI::kVideoCoins) + " coins.",
        TopLeft(kMargin, 160.0f, 960.0f - 2.0f * kMargin, 80.0f), kBodySize, kTextSecondary);
  // The leading spaces push the word to the right, making room for the play icon at the left edge.
  Button& watch = BottomButton(body, "VideoWatchBtn", "   Watch", 192.0f, kAdBacked, kText);
  Icon(watch.gameObject().transform(), "Play", care_icons::kPlay,
       {{0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, 0.0f}, {56.0f, 56.0f}});
  OnPress(watch, ui, &GameSceneUI::ShowVideo);
  CloseWith(body, BottomButton(body, "VideoCloseBtn", "No thanks", -192.0f, kSecondary, kText), ui,
            &GameSceneUI::CloseVideoPanel);
}

// Purely informative: its single button sits in the middle, and both it and the backdrop run the
// same close handler.
void buildNoEnoughCoinPanel(Transform& canvas, GameSceneUI& ui) {
  GameObject& body = OverlayPanel(canvas, "NoEnoughCoinPanel", {900.0f, 480.0f}, "Not enough coins", ui,
                                  &GameSceneUI::CloseNoEnoughCoinPanel);
  ui.NoEnoughCoinPanel = &body.transform().parent()->gameObject();
  Label(body.transform(), "Hint", "Earn coins on the maps and come back for this dog.",
        TopLeft(kMargin, 160.0f, 900.0f - 2.0f * kMargin, 80.0f), kBodySize, kTextSecondary);
  CloseWith(body, BottomButton(body, "NoCoinCloseBtn", "OK", 0.0f, kSecondary, kText), ui,
            &GameSceneUI::CloseNoEnoughCoinPanel);
}

// Unlike the panels, this has no backdrop, ModalPanel or close button. It is a strip near the top
// of the canvas that starts hidden, and GameSceneUI gets a pointer to it.
void buildRewardNotice(Transform& canvas, GameSceneUI& ui) {
  GameObject& notice =
      Node(canvas, "RewardNeedsWholeVideo", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -160.0f}, {1000.0f, 100.0f}});
  // The card must not catch presses, since the notice can lie over controls that are still in use.
  Card(notice, kPanel).setRaycastTarget(false);
  Label(notice.transform(), "Text", "The reward needs the whole video.",
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000.0f, 100.0f}}, kBodySize, kText);
  notice.setActive(false);
  ui.rewardNeedsWholeVideoNotice = &notice;
}

}  // namespace dogsim::home_panels
