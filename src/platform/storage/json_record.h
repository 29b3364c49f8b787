#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dogsim {

/// A JSON object of plain fields, as the game stores and receives records:
/// integers, numbers, booleans, texts, nested records and lists of records.
/// Reading is forgiving: a missing field, or one of another type, reads as
/// absent, and nothing throws. Writing keeps the fields in the order they
/// were first set and writes compact text without spaces.
class JsonRecord {
 public:
  /// Texts nested deeper than this are refused before they are parsed.
  static constexpr int kMaxDepth = 64;

  JsonRecord();
  ~JsonRecord();
  JsonRecord(const JsonRecord& other);
  JsonRecord& operator=(const JsonRecord& other);
  JsonRecord(JsonRecord&& other) noexcept;
  JsonRecord& operator=(JsonRecord&& other) noexcept;

  /// The record in `text`, which must hold one JSON object; none when it does
  /// not, with the reason in `error` when given.
  static std::optional<JsonRecord> parse(std::string_view text, std::string* error = nullptr);

  bool has(std::string_view key) const;
  /// A JSON integer that fits an int.
  std::optional<int> integer(std::string_view key) const;
  /// Any JSON number.
  std::optional<double> number(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  std::optional<std::string> text(std::string_view key) const;
  std::optional<JsonRecord> record(std::string_view key) const;
  /// A JSON array whose entries are all objects.
  std::optional<std::vector<JsonRecord>> records(std::string_view key) const;

  void setInteger(std::string_view key, long long value);
  void setNumber(std::string_view key, double value);
  void setBoolean(std::string_view key, bool value);
  void setText(std::string_view key, std::string_view value);
  void setRecord(std::string_view key, const JsonRecord& value);
  void setRecords(std::string_view key, const std::vector<JsonRecord>& values);

  /// Compact JSON text; bytes of a text that are not UTF-8 become U+FFFD.
  std::string dump() const;

 private:
  struct Value;
  explicit JsonRecord(std::unique_ptr<Value> value);

  std::unique_ptr<Value> value_;
};

}  // namespace dogsim
