/*
 * Wraps one ordered JSON object behind typed reads and writes, keeping the JSON library out of the
 * header. parse bounds the nesting, parses without exceptions and accepts only an object; the
 * reads look a key up through field and check its type before converting. Nested records are
 * copied in and out, so no two JsonRecords share data.
 */
#include "platform/storage/json_record.h"

#include <climits>

#include <nlohmann/json.hpp>

namespace dogsim {

using Json = nlohmann::ordered_json;

// Starts as an empty object rather than null, so a new record dumps as "{}".
struct JsonRecord::Value {
  Json json = Json::object();
};

namespace {

// The deepest nesting of objects and arrays in the text, counted outside
// strings; a bound on it keeps later copies and writes from running deep.
bool nestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets after it stay uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // With a limit of 64, the 64th open bracket passes and the 65th stops the scan.
      if (++depth > limit) return true;
    } else if (c == '}' || c == ']') {
      // Stray closing brackets can take the depth below zero; such text is not valid JSON and
      // fails in the parser.
      --depth;
    }
  }
  return false;
}

void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

JsonRecord::JsonRecord() : value_(std::make_unique<Value>()) {}
JsonRecord::JsonRecord(std::unique_ptr<Value> value) : value_(std::move(value)) {}
JsonRecord::~JsonRecord() = default;
JsonRecord::JsonRecord(const JsonRecord& other) : value_(std::make_unique<Value>(*other.value_)) {}
JsonRecord& JsonRecord::operator=(const JsonRecord& other) {
  if (this != &other) value_ = std::make_unique<Value>(*other.value_);
  return *this;
}
JsonRecord::JsonRecord(JsonRecord&& other) noexcept : value_(std::move(other.value_)) {
  // The source gets a fresh empty record, since the other methods use value_ without a null test.
  other.value_ = std::make_unique<Value>();
}
JsonRecord& JsonRecord::operator=(JsonRecord&& other) noexcept {
  // The source is left with this record's former fields and stays usable.
  std::swap(value_, other.value_);
  return *this;
}

std::optional<JsonRecord> JsonRecord::parse(std::string_view text, std::string* error) {
  if (nestsDeeperThan(text, kMaxDepth)) {
    setError(error, "nested more than " + std::to_string(kMaxDepth) + " levels deep");
    return std::nullopt;
  }
  auto value = std::make_unique<Value>();
  // The last argument turns exceptions off: bad text gives a discarded value, tested next.
  value->json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value->json.is_discarded()) {
    setError(error, "not valid JSON");
    return std::nullopt;
  }
  // Texts such as "[1]" or "5" are valid JSON but have no fields to look up by key.
  if (!value->json.is_object()) {
    setError(error, "not a JSON object");
    return std::nullopt;
  }
  return JsonRecord(std::move(value));
}

namespace {

// The pointer leads into the object itself and holds only until that object changes.
const Json* field(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

// True for a field holding null too, though the typed reads call it absent.
bool JsonRecord::has(std::string_view key) const { return field(value_->json, key) != nullptr; }

std::optional<int> JsonRecord::integer(std::string_view key) const {
  const Json* f = field(value_->json, key);
  if (f == nullptr) return std::nullopt;
  // The unsigned case comes first because is_number_integer is true for unsigned values as well. 7
  // reads as 7, while 3000000000 is above INT_MAX and 7.0 is a floating-point number, so both read
  // as absent.
  if (f->is_number_unsigned()) {
    auto v = f->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(v);
  } else if (f->is_number_integer()) {
    auto v = f->get<std::int64_t>();
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
  }
  return std::nullopt;
}

std::optional<double> JsonRecord::number(std::string_view key) const {
  const Json* f = field(value_->json, key);
  if (f == nullptr || !f->is_number()) return std::nullopt;
  // Integers convert as well; beyond 2^53 they may be rounded.
  return f->get<double>();
}

std::optional<bool> JsonRecord::boolean(std::string_view key) const {
  const Json* f = field(value_->json, key);
  if (f == nullptr || !f->is_boolean()) return std::nullopt;
  return f->get<bool>();
}

std::optional<std::string> JsonRecord::text(std::string_view key) const {
  const Json* f = field(value_->json, key);
  if (f == nullptr || !f->is_string()) return std::nullopt;
  return f->get<std::string>();
}

std::optional<JsonRecord> JsonRecord::record(std::string_view key) const {
  const Json* f = field(value_->json, key);
  if (f == nullptr || !f->is_object()) return std::nullopt;
  auto value = std::make_unique<Value>();
  // A copy: changing the returned record leaves this one as it was.
  value->json = *f;
  return JsonRecord(std::move(value));
}

std::optional<std::vector<JsonRecord>> JsonRecord::records(std::string_view key) const {
  const Json* f = field(value_->json, key);
  if (f == nullptr || !f->is_array()) return std::nullopt;
  std::vector<JsonRecord> out;
  for (const Json& entry : *f) {
    // One entry of another type makes the whole list absent: [{}, 1] gives none, while [] gives an
    // empty list.
    if (!entry.is_object()) return std::nullopt;
    auto value = std::make_unique<Value>();
    value->json = entry;
    out.push_back(JsonRecord(std::move(value)));
  }
  return out;
}

// Setting an existing key replaces its value, of whatever type, and keeps its place in the order.
void JsonRecord::setInteger(std::string_view key, long long value) { value_->json[std::string(key)] = value; }

// JSON has no text for infinities or NaN: they are written as null.
void JsonRecord::setNumber(std::string_view key, double value) { value_->json[std::string(key)] = value; }

void JsonRecord::setBoolean(std::string_view key, bool value) { value_->json[std::string(key)] = value; }

void JsonRecord::setText(std::string_view key, std::string_view value) {
  value_->json[std::string(key)] = std::string(value);
}

void JsonRecord::setRecord(std::string_view key, const JsonRecord& value) {
  value_->json[std::string(key)] = value.value_->json;
}

void JsonRecord::setRecords(std::string_view key, const std::vector<JsonRecord>& values) {
  // Made an array outright, so an empty list is written as "[]" and not as null.
  Json list = Json::array();
  for (const JsonRecord& v : values) list.push_back(v.value_->json);
  value_->json[std::string(key)] = std::move(list);
}

std::string JsonRecord::dump() const {
  // An indent of -1 puts everything on one line, and false leaves non-ASCII characters unescaped.
  // The replace handler matters because the default one throws on invalid UTF-8.
  return value_->json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace dogsim
