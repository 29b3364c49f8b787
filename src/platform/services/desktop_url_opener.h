#pragma once

#include "platform/services/url_opener.h"

namespace dogsim {

/// The desktop's link opener: an allowed link goes to `xdg-open` as its one
/// argument; a "market:" link opens the store's matching web page, since a
/// desktop has no store app.
class DesktopUrlOpener final : public UrlOpener {
 public:
  /// `program`: the opener to run (a name on PATH or a path).
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

  /// What is handed to the opener for an allowed link.
  static std::string desktopAddressOf(const std::string& url);

 protected:
  bool launch(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace dogsim
