/*
 * Decides whether a key fits a rule's pattern and whether a value fits its type, bounds or text
 * form. Matching walks pattern and key together by recursion, and a placeholder tries several
 * lengths until the rest fits. problemWith checks the type first, since the checks after it depend
 * on which alternative the value holds, and returns an empty string when all is well.
 */
#include "platform/storage/save_key_rule.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/engine/clock.h"

namespace dogsim {
namespace {

constexpr std::string_view kNumber = "{n}";
constexpr std::string_view kId = "{id}";

// The cast matters: std::isdigit is undefined for the negative values a plain char may have.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isIdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::size_t runOf(std::string_view text, bool (*belongs)(char)) {
  std::size_t n = 0;
  while (n < text.size() && belongs(text[n])) ++n;
  return n;
}

bool matchFrom(std::string_view pattern, std::string_view key);

// A placeholder takes one of the lengths in [1, longest]; the rest of the
// pattern decides which.
bool matchPlaceholder(std::string_view rest, std::string_view key, std::size_t longest) {
  // For "{id}index_{n}" and "dogindex_12", the id run covers all 11 characters; lengths 1 and 2
  // fail, and 3 leaves "index_12", which fits. A run of 0 skips the loop, so a placeholder never
  // matches nothing.
  for (std::size_t length = 1; length <= longest; ++length) {
    if (matchFrom(rest, key.substr(length))) return true;
  }
  return false;
}

bool matchFrom(std::string_view pattern, std::string_view key) {
  if (pattern.starts_with(kNumber)) {
    const std::size_t digits = runOf(key, isDigit);
    // "0" is the only number that starts with a zero.
    return matchPlaceholder(pattern.substr(kNumber.size()), key, key.starts_with('0') ? 1 : digits);
  }
  if (pattern.starts_with(kId)) {
    return matchPlaceholder(pattern.substr(kId.size()), key, runOf(key, isIdChar));
  }
  // Both must end together; this also keeps front from being called on an empty view.
  if (pattern.empty() || key.empty()) return pattern.empty() && key.empty();
  return pattern.front() == key.front() && matchFrom(pattern.substr(1), key.substr(1));
}

bool digitsAt(std::string_view text, std::initializer_list<std::size_t> positions) {
  for (std::size_t p : positions) {
    if (!isDigit(text[p])) return false;
  }
  return true;
}

bool fitsTextForm(std::string_view text, TextForm form) {
  if (text.empty()) return true;
  switch (form) {
    case TextForm::Any:
      return true;
    case TextForm::TickCount:
      // The run must reach the end, so "-5" and "12a" fail before parseTicks is asked.
      return runOf(text, isDigit) == text.size() && parseTicks(text).has_value();
    case TextForm::LocalDate:
      // The size comes first because the indexing is unchecked. Only the shape is tested, not the
      // calendar.
      return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
             digitsAt(text, {0, 1, 2, 3, 5, 6, 8, 9});
    case TextForm::CompactDate:
      return text.size() == 8 && runOf(text, isDigit) == 8;
  }
  return false;
}

const char* formName(TextForm form) {
  switch (form) {
    case TextForm::TickCount:
      return "a tick count";
    case TextForm::LocalDate:
      return "a date written yyyy-MM-dd";
    case TextForm::CompactDate:
      return "a date written yyyyMMdd";
    case TextForm::Any:
      break;
  }
  return "text";
}

std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

bool SaveKeyRule::matches(std::string_view key) const { return matchFrom(pattern, key); }

std::string SaveKeyRule::problemWith(const MemoryStore::Value& value) const {
  // The enum's order must stay that of the variant's alternatives, as their positions are
  // compared.
  if (static_cast<std::size_t>(type) != value.index()) {
    static constexpr const char* kTypeNames[] = {"an int", "a float", "a text"};
    return std::string("must hold ") + kTypeNames[static_cast<std::size_t>(type)];
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    return fitsTextForm(*text, textForm) ? "" : std::string("must be empty or ") + formName(textForm);
  }
  const double n = std::holds_alternative<std::int32_t>(value) ? std::get<std::int32_t>(value)
                                                               : static_cast<double>(std::get<float>(value));
  // A NaN or an infinity is refused even under the default bounds.
  if (std::isfinite(n) && n >= min && n <= max) return "";
  return "must lie between " + number(min) + " and " + number(max);
}

}  // namespace dogsim
