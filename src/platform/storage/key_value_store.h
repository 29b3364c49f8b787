#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace dogsim {

/// The persistent store of ints, floats and texts under text keys. A key
/// holds one value of one type; writing another type replaces it. A read of
/// an absent key, or of a key of another type, returns the default. A float
/// that is not a finite number is refused with a log line naming the key,
/// which keeps its value.
class KeyValueStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  virtual ~KeyValueStore() = default;

  virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const = 0;
  virtual float getFloat(std::string_view key, float defaultValue) const = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  /// Makes every write so far durable.
  virtual void flush() = 0;
  /// True while every write so far has been committed to a file that the
  /// next run reads; a store in memory never is.
  virtual bool persistsWrites() const = 0;
  /// Every value held, by key (a save export, a replay's start).
  virtual const Values& values() const = 0;
  /// What getString returns, written over `out`, so a text read again and
  /// again (a cooldown shown every second) needs no allocation.
  void readString(std::string_view key, std::string_view defaultValue, std::string& out) const;

 protected:
  /// False, with a log line naming the key, for a float no store keeps.
  static bool acceptsFloat(std::string_view key, float value);
};

}  // namespace dogsim
