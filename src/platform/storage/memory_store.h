#pragma once

#include <map>
#include <variant>

#include "platform/storage/key_value_store.h"

namespace dogsim {

/// A store that lives in memory only: for tests, and the fallback when no
/// file can be used.
class MemoryStore final : public KeyValueStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
  float getFloat(std::string_view key, float defaultValue) const override;
  std::string getString(std::string_view key, std::string_view defaultValue) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override { values_.clear(); }
  void flush() override { ++flushCount_; }
  bool persistsWrites() const override { return false; }

  int flushCount() const { return flushCount_; }
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  /// Replaces the contents wholesale (the file store loads through this).
  void assign(std::map<std::string, Value, std::less<>> values) { values_ = std::move(values); }

 private:
  template <typename T>
  T read(std::string_view key, T defaultValue) const;
  void write(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
  int flushCount_ = 0;
};

}  // namespace dogsim
