/*
 * Connects the in-game save buttons to SaveTransfer, using one fixed file name and the same key
 * rules in both directions. Export reads the running store, while import only stages the file.
 * Outcomes from SaveTransfer are logged and turned into text for the player.
 */
#include "screens/save_transfer_actions.h"

#include "core/saved_key_catalogue.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/storage/save_transfer.h"

namespace dogsim {
namespace {

std::string refusedWithoutFolder(const char* what) {
  return std::string(what) + " refused: this run keeps no data folder; nothing was changed.";
}

}  // namespace

// An empty path is the signal for "no data folder", which both actions test before touching a
// store or file.
std::filesystem::path SaveTransferActions::SaveFilePath() {
  const std::filesystem::path& folder = Engine::current().options().dataFolder;
  return folder.empty() ? std::filesystem::path() : folder / kSaveFileName;
}

std::string SaveTransferActions::ExportSave() {
  const std::filesystem::path file = SaveFilePath();
  if (file.empty()) return refusedWithoutFolder("Save export");
  KeyValueStore& store = Engine::current().store();
  store.flush();
  const TransferOutcome outcome =
      SaveTransfer::exportValues(store.values(), file, SavedKeyCatalogue::rules());
  Log::info(outcome.message);
  return outcome.done ? "Save exported to " + file.string() + "." : outcome.message;
}

std::string SaveTransferActions::ImportSave() {
  const std::filesystem::path file = SaveFilePath();
  if (file.empty()) return refusedWithoutFolder("Save import");
  // The running store is not passed in, so the values in play stay as they are until the restart.
  const TransferOutcome outcome =
      SaveTransfer::stageImport(file, Engine::current().options().dataFolder, SavedKeyCatalogue::rules());
  Log::info(outcome.message);
  if (!outcome.done) return outcome.message;
  return "Save imported. Close the game and start it again to play it; what you play before that is not "
         "kept.";
}

}  // namespace dogsim
