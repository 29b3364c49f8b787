// Feeds arbitrary text to the JSON record reader: it must never crash or
// throw, a refusal must say why, and what it writes must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/json_record.h"

namespace {

// The keys the game's records use, and one that no record has.
constexpr std::string_view kKeys[] = {"id",       "challenges", "challengeId", "isClaimed", "pending",
                                      "fireTime", "app_name",   "a",           ""};

void readEveryWay(const dogsim::JsonRecord& record, int depth) {
  for (std::string_view key : kKeys) {
    (void)record.has(key);
    (void)record.integer(key);
    (void)record.number(key);
    (void)record.boolean(key);
    (void)record.text(key);
    if (depth > 0) {
      if (auto inner = record.record(key)) readEveryWay(*inner, depth - 1);
      if (auto list = record.records(key)) {
        for (const dogsim::JsonRecord& entry : *list) readEveryWay(entry, depth - 1);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<dogsim::JsonRecord> record = dogsim::JsonRecord::parse(text, &error);
  if (!record) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  readEveryWay(*record, 3);
  const std::string written = record->dump();
  const std::optional<dogsim::JsonRecord> again = dogsim::JsonRecord::parse(written);
  if (!again || again->dump() != written) __builtin_trap();
  return 0;
}
