#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "platform/storage/memory_store.h"

namespace dogsim {

enum class SavedType { Int, Float, Text };

/// What a saved text must look like.
enum class TextForm {
  Any,
  /// Empty, or a tick count in decimal.
  TickCount,
  /// Empty, or "yyyy-MM-dd".
  LocalDate,
  /// Empty, or "yyyyMMdd".
  CompactDate,
};

/// One entry of a game's catalogue of saved keys, as the save file checks
/// it: the key's name, its type and the values it may hold. The platform
/// knows no key of the game; the game hands its catalogue over as a list of
/// these.
struct SaveKeyRule {
  /// The key's name; "{n}" stands for a whole number in plain decimal (no
  /// sign, no leading zero), "{id}" for one or more letters, digits or
  /// underscores: "StateDog_{n}", "{id}index_{n}".
  std::string pattern;
  SavedType type = SavedType::Int;
  /// Inclusive bounds of an int or float.
  double min = std::numeric_limits<double>::lowest();
  double max = std::numeric_limits<double>::max();
  TextForm textForm = TextForm::Any;

  bool matches(std::string_view key) const;
  /// Why the value does not belong under this key; empty when it does.
  std::string problemWith(const MemoryStore::Value& value) const;
};

}  // namespace dogsim
