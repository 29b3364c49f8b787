#pragma once

#include <memory>
#include <string>

#include "petcare/care_style.h"
#include "platform/engine/color.h"
#include "platform/engine/vector2.h"
#include "platform/ui/ui_types.h"

namespace dogsim {

class Button;
class GameObject;
class Image;
class Slider;
struct Sprite;
class Text;
class Transform;

/// The look of the care screens, for a 1920 x 1080 reference screen: the
/// game's colours and type sizes, and builders of rounded cards, buttons,
/// labels, icons and bars placed by anchor, pivot, position and size.
namespace care_ui {

inline constexpr Color kPanel = Color::hex(0x2B211C, 0.95f);
inline constexpr Color kHudCard = Color::hex(0x2B211C, 0.95f);
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color kPrimary = Color::hex(0xFFA726);
inline constexpr Color kPrimaryText = Color::hex(0x2B211C);
inline constexpr Color kSecondary = Color::hex(0x546E7A);
inline constexpr Color kAdBacked = Color::hex(0x7E57C2);
inline constexpr Color kCoin = Color::hex(0xFFD54F);
/// Good and bad follow the player's palette (colour-blind safe or not) as a
/// screen is built.
inline Color Good() { return CareStyle::Good(); }
inline Color Bad() { return CareStyle::Bad(); }
inline constexpr Color kText = Color::hex(0xFFFFFF);
inline constexpr Color kTextSecondary = Color::hex(0xCFD8DC);
inline constexpr Color kBarBackground{0.0f, 0.0f, 0.0f, 0.45f};
// Each need's own bar colour where bars are not coloured by how low they are.
inline constexpr Color kHungerBar = Color::hex(0xFFCC80);
inline constexpr Color kSleepBar = Color::hex(0x90CAF9);
inline constexpr Color kHappyBar = Color::hex(0xF48FB1);

inline constexpr int kTitleSize = 56;
inline constexpr int kHeadingSize = 40;
inline constexpr int kBodySize = 30;
inline constexpr int kCaptionSize = 24;

inline constexpr float kMargin = 48.0f;
inline constexpr float kCornerRadius = 16.0f;
inline constexpr float kTouchTarget = 96.0f;

/// Where a piece sits in its parent: both anchors at `anchor`, the pivot,
/// the offset of the pivot from the anchor, and the size.
struct Place {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{100.0f, 100.0f};
};

/// A place in the parent's top-left corner coordinates (y grows downwards).
Place TopLeft(float x, float y, float width, float height);

/// A UI object placed as given.
GameObject& Node(Transform& parent, std::string name, const Place& place);
/// A UI object over the whole parent.
GameObject& FullScreen(Transform& parent, std::string name);
/// A rounded card of that colour with a soft shadow below (the object's image).
Image& Card(GameObject& object, Color color);
/// A plain rectangle of that colour.
Image& Fill(GameObject& object, Color color, bool catchesPresses = true);
Text& Label(Transform& parent, std::string name, std::string text, const Place& place, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter);
Image& Icon(Transform& parent, std::string name, const char* spritePath, const Place& place);
/// A rounded button with a centred label; disabled ones show at 40%.
Button& TextButton(Transform& parent, std::string name, std::string label, const Place& place, Color color,
                   Color textColor, int textSize = kBodySize);
/// A display bar (not draggable) with a rounded track and a filled bar.
Slider& Bar(Transform& parent, std::string name, const Place& place, Color fill);

}  // namespace care_ui
}  // namespace dogsim
