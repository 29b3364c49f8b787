#pragma once

#include <filesystem>

#include "platform/services/share_sheet.h"
#include "platform/storage/data_folder.h"

namespace dogsim {

/// The desktop's share sheet: a desktop has none, so the picture is saved
/// as a PNG and the text beside it in the data folder, and the player is
/// told where they went (in the log, and through the desktop notifier when
/// one is installed). Each share replaces the files of the one before.
class FileShareSheet final : public ShareSheet {
 public:
  static constexpr const char* kPictureName = "shared_picture.png";
  static constexpr const char* kTextName = "shared_text.txt";

  explicit FileShareSheet(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

  void share(const ShareRequest& request) override;

 private:
  DataFolder folder_;
};

}  // namespace dogsim
