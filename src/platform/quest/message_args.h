#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace dogsim {

/// One value a message carries: nothing, a whole number or a text.
using MessageValue = std::variant<std::monostate, int, std::string>;

/// A message of the message system: its text (what happened), a parameter
/// (to what: a quest id, an animal kind) and any values.
struct MessageArgs {
  /// Who sent it; empty for the engine's own messages.
  Ref<Object> sender;
  std::string message;
  std::string parameter;
  std::vector<MessageValue> values;

  /// True when the value at `index` exists and is not nothing.
  bool hasValue(std::size_t index) const {
    return index < values.size() && !std::holds_alternative<std::monostate>(values[index]);
  }
  /// The value at `index` when it is a whole number.
  std::optional<int> intValue(std::size_t index) const {
    if (index >= values.size()) return std::nullopt;
    if (const int* number = std::get_if<int>(&values[index])) return *number;
    return std::nullopt;
  }
};

}  // namespace dogsim
