#pragma once

#include <memory>
#include <string>

#include "platform/engine/engine_module.h"
#include "platform/engine/texture.h"

namespace dogsim {

/// What the game hands to the system's share sheet.
struct ShareRequest {
  std::string subject;
  std::string text;
  std::shared_ptr<const Texture2D> picture;
  /// Let the player pick the app from a chooser with this title.
  bool showChooser = true;
  std::string chooserTitle;
};

/// The system's share sheet. Game code reaches it as
/// `engine.findModule<ShareSheet>()`. Whether the player went through with
/// sharing is not reported back.
class ShareSheet : public EngineModule {
 public:
  virtual void share(const ShareRequest& request) = 0;
};

}  // namespace dogsim
