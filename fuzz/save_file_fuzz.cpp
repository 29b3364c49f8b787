// A save file to import comes from outside. Whatever it holds, reading it
// must neither crash nor hang; an accepted file holds only keys the game
// stores, each with a value its rule allows, and writing those values
// gives a file that reads back as the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/saved_key_catalogue.h"
#include "fuzz_check.h"
#include "platform/engine/log.h"
#include "platform/storage/save_file.h"

using dogsim::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dogsim::Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto catalogue = dogsim::SavedKeyCatalogue::rules();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const dogsim::SaveFileReading reading = dogsim::SaveFile::read(text, catalogue);
  if (!reading.accepted()) return 0;
  for (const auto& [key, value] : reading.values) {
    require(dogsim::SaveFile::problemWith(key, value, catalogue).empty(),
            "every accepted value fits its key");
  }
  const dogsim::SaveFile::Writing again = dogsim::SaveFile::write(reading.values);
  require(again.refusal.empty(), "accepted values can be written");
  const dogsim::SaveFileReading reread = dogsim::SaveFile::read(again.text, catalogue);
  require(reread.accepted() && reread.values == reading.values, "written values read back the same");
  return 0;
}
