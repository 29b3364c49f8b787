#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dogsim {

/// 100-nanosecond intervals since 0001-01-01 00:00:00 (proleptic Gregorian), UTC.
using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 10'000'000;
/// Ticks at 1970-01-01 00:00:00 UTC.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

/// A calendar date and time of day.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// Ticks as stored: decimal, no sign or separators.
std::string ticksToText(Ticks ticks);
/// Parses stored tick text; empty, malformed, negative or out-of-range text is "not set".
std::optional<Ticks> parseTicks(std::string_view text);
Ticks ticksFromDateTime(const DateTime& dateTime);
DateTime dateTimeFromTicks(Ticks ticks);
Ticks ticksFromSeconds(double seconds);
double secondsFromTicks(Ticks ticks);

/// Parses a stored local date, "yyyy-MM-dd" or "yyyyMMdd" exactly, of a day
/// that exists; the time of day is midnight. None for any other text.
std::optional<DateTime> parseDateText(std::string_view text);
/// The day of the year of a date, 1 for the first of January.
int dayOfYear(const DateTime& date);
/// Whole calendar days from one date to another (negative when `to` is
/// earlier); the times of day do not count.
std::int64_t daysBetween(const DateTime& from, const DateTime& to);

/// The wall clock: the UTC instant and the device's local time. The engine
/// reads it through the static helpers; tests install a ManualClock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Ticks utcTicks() const = 0;
  /// Local time minus UTC at the given instant, in seconds.
  virtual std::int64_t localOffsetSeconds(Ticks utc) const = 0;

  /// The engine's clock, read by game code.
  static Ticks utcNow();
  static DateTime localNow();
  /// The local date as "yyyy-MM-dd".
  static std::string localDate();
  /// The local date as "yyyyMMdd".
  static std::string localDateCompact();
  /// The UTC instant at which this device's local time reads `local`.
  static Ticks utcFromLocal(const DateTime& local);
  /// The next local `hour`:`minute`:00: today's when it is later than now,
  /// else tomorrow's. Out-of-range values are logged and clamped.
  static Ticks nextLocalTime(int hour, int minute);
};

/// The machine's real clock and time zone.
class SystemClock final : public Clock {
 public:
  Ticks utcTicks() const override;
  std::int64_t localOffsetSeconds(Ticks utc) const override;
};

/// A clock that moves only when told: set, advanced, or moved back. The
/// local time is UTC plus a fixed offset.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(Ticks start = ticksFromDateTime({2026, 1, 1, 12, 0, 0}),
                       std::int64_t localOffsetSeconds = 0)
      : now_(start), offset_(localOffsetSeconds) {}

  Ticks utcTicks() const override { return now_; }
  std::int64_t localOffsetSeconds(Ticks) const override { return offset_; }

  void set(Ticks utc) { now_ = utc; }
  void setUtc(const DateTime& dateTime) { now_ = ticksFromDateTime(dateTime); }
  /// Moves the clock by a signed number of seconds.
  void advanceSeconds(double seconds) { now_ += ticksFromSeconds(seconds); }
  void setLocalOffsetSeconds(std::int64_t offset) { offset_ = offset; }

 private:
  Ticks now_;
  std::int64_t offset_;
};

}  // namespace dogsim
