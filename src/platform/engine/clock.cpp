#include "platform/engine/clock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/ticks_text.h"

namespace dogsim {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int year, int month, int day) {
  std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                  std::chrono::day{static_cast<unsigned>(day)}};
  std::chrono::year_month_day start{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};
  return (std::chrono::sys_days{ymd} - std::chrono::sys_days{start}).count();
}

DateTime localFromUtc(const Clock& clock, Ticks utc) {
  return dateTimeFromTicks(utc + clock.localOffsetSeconds(utc) * kTicksPerSecond);
}

bool isDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

bool dateExists(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

int clampLogged(int value, int low, int high, const char* what) {
  if (value >= low && value <= high) return value;
  int clamped = std::clamp(value, low, high);
  Log::warning(std::string("Clock: ") + what + " " + std::to_string(value) + " is out of range; using " +
               std::to_string(clamped));
  return clamped;
}

}  // namespace

std::string ticksToText(Ticks ticks) { return std::string(TicksText(ticks).view()); }

std::optional<Ticks> parseTicks(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Ticks value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

Ticks ticksFromDateTime(const DateTime& d) {
  std::int64_t seconds = daysFromCivil(d.year, d.month, d.day) * kSecondsPerDay +
                         std::int64_t{d.hour} * 3600 + std::int64_t{d.minute} * 60 + d.second;
  return seconds * kTicksPerSecond;
}

DateTime dateTimeFromTicks(Ticks ticks) {
  std::int64_t totalSeconds = ticks / kTicksPerSecond;
  std::int64_t days = totalSeconds / kSecondsPerDay;
  std::int64_t secondOfDay = totalSeconds % kSecondsPerDay;
  std::chrono::sys_days start{std::chrono::year{1} / std::chrono::January / 1};
  std::chrono::year_month_day ymd{start + std::chrono::days{days}};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(secondOfDay / 3600),
          static_cast<int>(secondOfDay % 3600 / 60),
          static_cast<int>(secondOfDay % 60)};
}

std::optional<DateTime> parseDateText(std::string_view text) {
  std::string_view year, month, day;
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    year = text.substr(0, 4);
    month = text.substr(5, 2);
    day = text.substr(8, 2);
  } else if (text.size() == 8) {
    year = text.substr(0, 4);
    month = text.substr(4, 2);
    day = text.substr(6, 2);
  } else {
    return std::nullopt;
  }
  if (!isDigits(year) || !isDigits(month) || !isDigits(day)) return std::nullopt;
  DateTime date{number(year), number(month), number(day), 0, 0, 0};
  if (date.year < 1 || !dateExists(date.year, date.month, date.day)) return std::nullopt;
  return date;
}

int dayOfYear(const DateTime& date) {
  return static_cast<int>(daysFromCivil(date.year, date.month, date.day) - daysFromCivil(date.year, 1, 1)) +
         1;
}

std::int64_t daysBetween(const DateTime& from, const DateTime& to) {
  return daysFromCivil(to.year, to.month, to.day) - daysFromCivil(from.year, from.month, from.day);
}

Ticks ticksFromSeconds(double seconds) {
  return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

double secondsFromTicks(Ticks ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

Ticks Clock::utcNow() { return Engine::current().clock().utcTicks(); }

DateTime Clock::localNow() {
  const Clock& c = Engine::current().clock();
  return localFromUtc(c, c.utcTicks());
}

std::string Clock::localDate() {
  DateTime d = localNow();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string Clock::localDateCompact() {
  DateTime d = localNow();
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
  return text;
}

Ticks Clock::utcFromLocal(const DateTime& local) {
  const Clock& c = Engine::current().clock();
  const Ticks asIfUtc = ticksFromDateTime(local);
  // The offset is known for UTC instants; a second look settles dates
  // where the offset changes between the guess and the answer.
  const Ticks guess = asIfUtc - c.localOffsetSeconds(asIfUtc) * kTicksPerSecond;
  return asIfUtc - c.localOffsetSeconds(guess) * kTicksPerSecond;
}

Ticks Clock::nextLocalTime(int hour, int minute) {
  hour = clampLogged(hour, 0, 23, "hour");
  minute = clampLogged(minute, 0, 59, "minute");
  const Ticks now = utcNow();
  DateTime today = localNow();
  Ticks next = utcFromLocal({today.year, today.month, today.day, hour, minute, 0});
  if (next > now) return next;
  DateTime tomorrow = dateTimeFromTicks(ticksFromDateTime({today.year, today.month, today.day, 0, 0, 0}) +
                                        kSecondsPerDay * kTicksPerSecond);
  return utcFromLocal({tomorrow.year, tomorrow.month, tomorrow.day, hour, minute, 0});
}

Ticks SystemClock::utcTicks() const {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  auto hundredNs =
      std::chrono::duration_cast<std::chrono::duration<Ticks, std::ratio<1, 10'000'000>>>(sinceEpoch);
  return kUnixEpochTicks + hundredNs.count();
}

std::int64_t SystemClock::localOffsetSeconds(Ticks utc) const {
  std::time_t t = static_cast<std::time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace dogsim
