#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"

using dogsim::Clock;
using dogsim::DateTime;
using dogsim::Engine;
using dogsim::EngineOptions;
using dogsim::Ticks;
using dogsim::fuzz::require;

namespace {

std::unique_ptr<Engine> run;

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

std::string padded(int value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EngineOptions options;
  options.echoLog = false;
  run = std::make_unique<Engine>(std::move(options));
  return 0;
}

// Stored tick text reads back as the same instant, its calendar date and time
// are in range and lead back to it, and the day's text names that date.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Ticks> ticks = dogsim::parseTicks(text);
  if (!ticks) return 0;
  require(*ticks >= 0, "stored ticks are never negative");
  require(dogsim::parseTicks(dogsim::ticksToText(*ticks)) == ticks, "tick text reads back as the same ticks");
  const DateTime date = dogsim::dateTimeFromTicks(*ticks);
  require(date.year >= 1 && inRange(date.month, 1, 12) && inRange(date.day, 1, 31) &&
              inRange(date.hour, 0, 23) && inRange(date.minute, 0, 59) && inRange(date.second, 0, 59),
          "a calendar date and time in range");
  require(dogsim::ticksFromDateTime(date) == *ticks - *ticks % dogsim::kTicksPerSecond,
          "the date and time lead back to the ticks");
  run->manualClock()->set(*ticks);
  const std::string day = Clock::localDate();
  require(day == padded(date.year, 4) + "-" + padded(date.month, 2) + "-" + padded(date.day, 2),
          "the day's text names the same date");
  std::string compact = day;
  std::erase(compact, '-');
  require(Clock::localDateCompact() == compact, "the compact day's text is the same date");
  return 0;
}
