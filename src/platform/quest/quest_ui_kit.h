#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/vector2.h"
#include "platform/ui/ui_types.h"

namespace dogsim {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

/// The look of the quest windows on the 1920 x 1080 reference screen, and
/// builders of their pieces placed from the parent's top-left corner
/// (x to the right, y downwards).
namespace quest_ui {

inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color kPanel = Color::hex(0x2B211C, 0.95f);
inline constexpr Color kCard{1.0f, 1.0f, 1.0f, 0.07f};
inline constexpr Color kPrimary = Color::hex(0xFFA726);
inline constexpr Color kPrimaryText = Color::hex(0x2B211C);
inline constexpr Color kSecondary = Color::hex(0x546E7A);
inline constexpr Color kCoin = Color::hex(0xFFD54F);
inline constexpr Color kGood = Color::hex(0x66BB6A);
inline constexpr Color kWarning = Color::hex(0xFFA726);
inline constexpr Color kBad = Color::hex(0xEF5350);
inline constexpr Color kText = Color::hex(0xFFFFFF);
inline constexpr Color kTextSecondary = Color::hex(0xCFD8DC);
inline constexpr Color kBarTrack{0.0f, 0.0f, 0.0f, 0.45f};

inline constexpr int kTitleSize = 56;
inline constexpr int kHeadingSize = 40;
inline constexpr int kBodySize = 30;
inline constexpr int kCaptionSize = 24;
inline constexpr float kTouchTarget = 96.0f;

/// A UI object at (x, y) from the parent's top-left corner, of that size.
GameObject& Node(Transform& parent, std::string name, Vector2 topLeft, Vector2 size);
/// A UI object over the whole parent.
GameObject& FullScreen(Transform& parent, std::string name);
/// A rounded panel, card or button face with a soft shadow.
Image& Rounded(GameObject& object, Color color);
/// A plain rectangle that catches presses.
Image& Fill(GameObject& object, Color color);
/// A label over the whole of its own new object, placed as a Node.
Text& Label(Transform& parent, std::string name, std::string text, Vector2 topLeft, Vector2 size,
            int fontSize, Color color, TextAnchor alignment = TextAnchor::UpperLeft);
/// A rounded button with a centred label.
Button& TextButton(Transform& parent, std::string name, std::string label, Vector2 topLeft, Vector2 size,
                   Color color, Color textColor);
/// The height `text` takes at that size, wrapped to `width`.
float TextHeight(const std::string& text, int fontSize, FontStyle style, float width);

}  // namespace quest_ui
}  // namespace dogsim
