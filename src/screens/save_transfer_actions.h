#pragma once

#include <filesystem>
#include <string>

namespace dogsim {

/// Export and import of the save from inside the game, through one file of
/// the data folder that the player copies between devices. Each returns the
/// text to show the player.
class SaveTransferActions {
 public:
  SaveTransferActions() = delete;

  static constexpr const char* kSaveFileName = "dogsim-save.json";

  /// Where the save file is: the data folder's "dogsim-save.json"; empty
  /// when the run keeps no data folder.
  static std::filesystem::path SaveFilePath();
  /// Writes every stored key of the running game to the save file:
  /// "Save exported to <file>.", or the reason it was refused.
  static std::string ExportSave();
  /// Checks the save file whole, as the command line does. A good one
  /// waits beside the store and takes its place when the game next starts,
  /// since the running game holds its values in memory and would write
  /// them back over an import; the text asks the player to restart. A bad
  /// one changes nothing and the text gives the reason.
  static std::string ImportSave();
};

}  // namespace dogsim
