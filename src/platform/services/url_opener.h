#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine_module.h"

namespace dogsim {

/// Opens links outside the game: the store's app pages and web pages. Only
/// "market:", "http:" and "https:" links are opened; any other link (a
/// file, a script, a link with spaces or control characters) is refused
/// with a log line. Game code reaches it through `OpenURL`.
class UrlOpener : public EngineModule {
 public:
  /// The running engine's opener opens the link; false when it is refused
  /// or there is no opener (both logged).
  static bool OpenURL(std::string_view url);
  static bool isAllowed(std::string_view url);

  bool open(std::string_view url);

 protected:
  /// Hands an allowed link on; false when that failed.
  virtual bool launch(const std::string& url) = 0;
};

}  // namespace dogsim
