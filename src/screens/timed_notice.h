#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

namespace dogsim {

/// A short notice on an object with a text (its own or a child's): shown with its text, hidden again
/// after a few seconds.
class TimedNotice : public Behaviour {
 public:
  float seconds = 2.5f;

  /// Shows the text; a notice already on screen is replaced and its time restarts.
  void Show(const std::string& text);
  /// The text a notice of a video closed before its reward shows.
  static constexpr const char* WholeVideoNeeded = "Watch the whole video to get the coins";

 private:
  Routine HideLater();

  RoutineId hideRoutine_;
};

}  // namespace dogsim
