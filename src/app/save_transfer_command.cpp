#include "app/save_transfer_command.h"

#include <cstdio>

#include "app/headless_app.h"
#include "core/saved_key_catalogue.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/save_transfer.h"

namespace dogsim {

int runSaveTransfer(const AppOptions& options) {
  const std::filesystem::path folder = dataFolderOf(options);
  const DataFolderLock lock(folder);
  if (!dataFolderFree(lock, folder)) return kDataFolderInUseExitCode;
  const TransferOutcome outcome =
      options.exportSave.empty()
          ? SaveTransfer::importSave(options.importSave, folder, SavedKeyCatalogue::rules())
          : SaveTransfer::exportSave(folder, options.exportSave, SavedKeyCatalogue::rules());
  std::fprintf(outcome.done ? stdout : stderr, "dogsim: %s\n", outcome.message.c_str());
  return outcome.done ? 0 : 1;
}

}  // namespace dogsim
