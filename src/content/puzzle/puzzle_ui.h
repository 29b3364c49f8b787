#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/petcare/care_ui_kit.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"

namespace dogsim {

class AudioClip;
class AudioSource;
class RawImage;
class Slider;
struct Sprite;
class Toggle;
struct Texture2D;

/// Pieces of the puzzle screens in the game's look (see the care screens'
/// kit), for the 1920 x 1080 reference screen.
namespace puzzle_ui {

/// A draggable volume slider (0..1): a rounded track, its fill and a round handle.
Slider& VolumeSlider(Transform& parent, std::string name, const care_ui::Place& place);
/// A sound source on a child of `owner`; given music, it loops it from the scene's start.
AudioSource& ChildSource(GameObject& owner, const char* name, std::shared_ptr<AudioClip> music);
/// An on/off button showing `tiles`[0] while on and `tiles`[1] while off.
Toggle& SoundToggle(Transform& parent, std::string name, const care_ui::Place& place,
                    const std::vector<std::shared_ptr<Sprite>>& tiles);
/// A full-screen panel that dims what is behind it and takes its presses; starts hidden.
GameObject& Overlay(Transform& parent, std::string name);
/// The rounded body of an overlay, centred, with its title at the top.
GameObject& PanelBody(GameObject& overlay, Vector2 size, std::string title);
/// A picture in a frame of the panel colour.
RawImage& FramedPicture(Transform& parent, std::string name, const care_ui::Place& place,
                        std::shared_ptr<Texture2D> picture);

/// Calls `handler` on the component each time the event is raised, while the component lives.
template <typename T>
void Bind(Event<>& event, T& target, void (T::*handler)()) {
  event.add([ref = Ref<T>(&target), handler] {
    if (T* t = ref.get()) (t->*handler)();
  });
}

/// Calls `handler` on the component for each press.
template <typename T>
void OnPress(Button& button, T& target, void (T::*handler)()) {
  Bind(button.onClick(), target, handler);
}

}  // namespace puzzle_ui
}  // namespace dogsim
