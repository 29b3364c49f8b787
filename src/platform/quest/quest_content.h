#pragma once

#include <string>
#include <utility>

namespace dogsim {

/// One item of what a quest shows when it is offered: a line of text, or an
/// icon with a caption and a count (rewards such as "Coins" x 50 are icon
/// items, and the game reads them from here).
struct QuestContent {
  enum class Kind { Text, Icon };

  Kind kind = Kind::Text;
  /// A text item's words, or an icon's caption.
  std::string caption{};
  /// How many an icon stands for; unused by text items.
  int count = 0;

  static QuestContent text(std::string words) { return {Kind::Text, std::move(words), 0}; }
  static QuestContent icon(std::string caption, int count) { return {Kind::Icon, std::move(caption), count}; }
};

}  // namespace dogsim
