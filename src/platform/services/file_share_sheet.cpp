#include "platform/services/file_share_sheet.h"

#include "platform/engine/log.h"
#include "platform/media/png_codec.h"
#include "platform/services/desktop_notifier.h"

namespace dogsim {

void FileShareSheet::share(const ShareRequest& request) {
  if (!request.picture || request.picture->empty()) {
    Log::warning("Share: there is no picture to share");
    return;
  }
  const std::vector<std::uint8_t> png = PngCodec::encode(*request.picture);
  FileOutcome picture =
      png.empty() ? FileOutcome{false, "the picture could not be encoded"} : folder_.write(kPictureName, png);
  FileOutcome text =
      picture.ok ? folder_.writeText(kTextName, request.subject + "\n" + request.text + "\n") : FileOutcome{};
  if (!picture.ok || !text.ok) {
    Log::warning("Share: not saved: " + (picture.ok ? text.error : picture.error));
    return;
  }
  const std::string where = folder_.pathOf(kPictureName).string();
  Log::info("Share: the picture is saved as " + where + " and its text as " +
            folder_.pathOf(kTextName).string());
  DesktopNotifier::show(request.subject, "Your picture is saved as " + where, where);
}

}  // namespace dogsim
