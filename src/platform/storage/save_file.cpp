/*
 * Turns stored values into JSON text and back, and judges them by the catalogue of key rules. read
 * goes from the outside in: size, JSON syntax, header, then each entry's shape, type, value and
 * rule, and the first problem ends it with a refusal. write checks no rules, so a caller who wants
 * a file that read will take must run catalogued and problemWith first. Problems travel as plain
 * strings, where empty means none.
 */
#include "platform/storage/save_file.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace dogsim {
namespace {

using nlohmann::json;

// The order must match both SavedType and the alternatives of MemoryStore::Value: write indexes
// this by the variant's index, and typeNamed casts a position here to a SavedType. A text has
// index 2 in all three.
constexpr const char* kTypeNames[] = {"int", "float", "text"};

json valueOf(const MemoryStore::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  // Widening to double is exact, so floatOf gets the same float back: 0.1f goes out as roughly
  // 0.100000001 and narrows to 0.1f again.
  if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
  return std::get<std::string>(value);
}

std::optional<SavedType> typeNamed(const json& name) {
  for (std::size_t i = 0; i < std::size(kTypeNames); ++i) {
    // A type that is not JSON text equals none of the names and ends as unknown.
    if (name == kTypeNames[i]) return static_cast<SavedType>(i);
  }
  return std::nullopt;
}

std::optional<MemoryStore::Value> intOf(const json& value) {
  // The parser keeps numbers without a minus sign as unsigned, so they are compared as such:
  // 3000000000 exceeds 2147483647 and is refused instead of wrapping. Negative numbers take the
  // signed path below, and 1.0 is a JSON float, so it is no int.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(n);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto n = value.get<std::int64_t>();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(n);
}

std::optional<MemoryStore::Value> floatOf(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const auto n = value.get<double>();
  // Checked before narrowing, because converting a double outside float's range is undefined.
  // Whole numbers are welcome here: a JSON 3 becomes 3.0f.
  if (!std::isfinite(n) || std::fabs(n) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(n);
}

std::optional<MemoryStore::Value> valueAs(SavedType type, const json& value) {
  switch (type) {
    case SavedType::Int:
      return intOf(value);
    case SavedType::Float:
      return floatOf(value);
    case SavedType::Text:
      if (value.is_string()) return value.get<std::string>();
      return std::nullopt;
  }
  return std::nullopt;
}

SaveFileReading refused(std::string why) { return SaveFileReading{{}, std::move(why)}; }

std::string headerProblem(const json& document) {
  if (!document.is_object()) return "it is not a save file";
  const auto format = document.find("format");
  if (format == document.end() || *format != SaveFile::kFormat) return "it is not a save file";
  const auto version = document.find("version");
  if (version == document.end() || !version->is_number_integer()) return "it names no format version";
  const auto number = version->get<std::int64_t>();
  // The version is judged before the keys, so a newer file with another layout is reported as
  // newer and not as broken.
  if (number > SaveFile::kVersion) {
    return "it was written by a newer game (format version " + std::to_string(number) + "; this one reads " +
           std::to_string(SaveFile::kVersion) + ")";
  }
  if (number < 1) return "its format version " + std::to_string(number) + " is unknown";
  const auto keys = document.find("keys");
  if (keys == document.end() || !keys->is_array()) return "it holds no list of keys";
  // All three fields were found above, so a size of 3 proves there are no others.
  if (document.size() != 3) return "it holds fields a save file has not";
  return "";
}

// The entry's key and value, or the refusal naming the entry.
std::string readEntry(const json& entry, std::size_t index, std::span<const SaveKeyRule> catalogue,
                      SavedValues& values) {
  const std::string where = "entry " + std::to_string(index + 1);
  // Three fields with these three names leave no room for extras, and the at calls below cannot
  // throw. The message counts from one: index 0 is "entry 1".
  if (!entry.is_object() || entry.size() != 3 || !entry.contains("key") || !entry.contains("type") ||
      !entry.contains("value")) {
    return where + " is not a key with a type and a value";
  }
  const json& key = entry.at("key");
  if (!key.is_string()) return where + " has a key that is not text";
  const auto& name = key.get_ref<const std::string&>();
  const std::optional<SavedType> type = typeNamed(entry.at("type"));
  if (!type) return "the key '" + name + "' has a type that is unknown";
  std::optional<MemoryStore::Value> value = valueAs(*type, entry.at("value"));
  if (!value) {
    return "the key '" + name + "' holds no " + kTypeNames[static_cast<std::size_t>(*type)] + " value";
  }
  if (std::string problem = SaveFile::problemWith(name, *value, catalogue); !problem.empty()) return problem;
  // emplace does not overwrite, so a repeated key is refused and neither value quietly wins.
  if (!values.emplace(name, std::move(*value)).second) return "the key '" + name + "' appears twice";
  return "";
}

}  // namespace

SaveFile::Writing SaveFile::write(const SavedValues& values) {
  json keys = json::array();
  for (const auto& [key, value] : values) {
    keys.push_back(json{{"key", key}, {"type", kTypeNames[value.index()]}, {"value", valueOf(value)}});
  }
  const json document{{"format", kFormat}, {"version", kVersion}, {"keys", std::move(keys)}};
  try {
    return Writing{document.dump(1) + "\n", ""};
  } catch (const json::type_error&) {
    return Writing{"", "a key or text of the save is not UTF-8"};
  }
}

SaveFileReading SaveFile::read(std::string_view text, std::span<const SaveKeyRule> catalogue) {
  if (text.size() > kMaxBytes) return refused("it is larger than any save");
  // The false turns exceptions off: bad syntax yields a discarded value, tested next.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) return refused("it is not a save file (not JSON, or cut short)");
  if (std::string problem = headerProblem(document); !problem.empty()) return refused(problem);
  SaveFileReading reading;
  const json& keys = document.at("keys");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (std::string problem = readEntry(keys[i], i, catalogue, reading.values); !problem.empty()) {
      // refused starts from empty values, so the entries already read are dropped with the rest.
      return refused(problem);
    }
  }
  return reading;
}

std::string SaveFile::problemWith(std::string_view key, const MemoryStore::Value& value,
                                  std::span<const SaveKeyRule> catalogue) {
  // A key of exactly 128 bytes still passes. An overlong one is not quoted in the message.
  if (key.size() > kMaxKeyBytes) return "a key is longer than any the game stores";
  const SaveKeyRule* rule = ruleFor(key, catalogue);
  if (rule == nullptr) return "the key '" + std::string(key) + "' is not one the game stores";
  if (std::string problem = rule->problemWith(value); !problem.empty()) {
    return "the key '" + std::string(key) + "' " + problem;
  }
  return "";
}

SavedValues SaveFile::catalogued(const SavedValues& values, std::span<const SaveKeyRule> catalogue) {
  SavedValues kept;
  std::string leftOut;
  for (const auto& [key, value] : values) {
    if (ruleFor(key, catalogue) != nullptr) {
      kept.emplace(key, value);
    } else {
      leftOut += (leftOut.empty() ? "" : ", ") + key;
    }
  }
  if (!leftOut.empty()) Log::warning("Saved state: keys the game does not know are left out: " + leftOut);
  return kept;
}

const SaveKeyRule* SaveFile::ruleFor(std::string_view key, std::span<const SaveKeyRule> catalogue) {
  // The first match wins, so where patterns overlap, their order in the catalogue decides which
  // type and bounds apply.
  for (const SaveKeyRule& rule : catalogue) {
    if (rule.matches(key)) return &rule;
  }
  return nullptr;
}

}  // namespace dogsim
