/*
 * Keeps a counter's value inside its range and tells the owning quest of real changes only, which
 * can pass nodes and end the quest before the call returns.
 */
#include "platform/quest/quest_counter.h"

#include <algorithm>
#include <cstdint>

#include "platform/quest/quest.h"

namespace dogsim {

QuestCounter::QuestCounter(Quest& quest, std::size_t index)
    : quest_(&quest), index_(index), value_(quest.definition().counters[index].initialValue) {}

const QuestCounterDefinition& QuestCounter::definition() const {
  return quest_->definition().counters[index_];
}

const std::string& QuestCounter::displayName() const {
  return definition().displayName.empty() ? definition().name : definition().displayName;
}

void QuestCounter::setValue(int value) {
  const int clamped = std::clamp(value, minValue(), maxValue());
  if (clamped == value_) return;
  value_ = clamped;
  quest_->counterChanged();
}

void QuestCounter::addValue(int amount) {
  // Added in 64 bits because an int could overflow: at 2147483647, adding 1 is clamped back to the
  // maximum instead.
  const std::int64_t sum = static_cast<std::int64_t>(value_) + amount;
  setValue(static_cast<int>(std::clamp<std::int64_t>(sum, minValue(), maxValue())));
}

}  // namespace dogsim
