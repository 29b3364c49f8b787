#pragma once

#include <cstddef>
#include <string>

#include "platform/quest/quest_definition.h"

namespace dogsim {

class Quest;

/// A counter of a running quest. Its value stays inside the counter's range;
/// each change lets the quest's active nodes check their conditions.
class QuestCounter {
 public:
  const QuestCounterDefinition& definition() const;
  const std::string& name() const { return definition().name; }
  /// The display name, or the name when there is none.
  const std::string& displayName() const;
  int currentValue() const { return value_; }
  int goal() const { return definition().goal; }
  int minValue() const { return definition().minValue; }
  int maxValue() const { return definition().maxValue; }

  /// Sets the value, clamped to the range.
  void setValue(int value);
  /// Adds to the value, clamped to the range.
  void addValue(int amount);

 private:
  friend class Quest;
  QuestCounter(Quest& quest, std::size_t index);
  /// Sets the value without telling the quest (a fresh start, a restore).
  void resetTo(int value) { value_ = value; }

  Quest* quest_;
  std::size_t index_;
  int value_;
};

}  // namespace dogsim
