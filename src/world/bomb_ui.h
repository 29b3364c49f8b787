#pragma once

#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class BombControl;
class Text;

/// The bomb's wire panel: its timer and its wire buttons.
class BombUI : public Behaviour {
 public:
  Ref<Text> TimeText;
  Ref<BombControl> BombSet;

  /// A wire button: wire 2 defuses the bomb, every other one sets it off.
  void SelectLine(int number);
  /// Shows "Time  " and the timer text.
  void SetTime(std::string_view text);
};

}  // namespace dogsim
