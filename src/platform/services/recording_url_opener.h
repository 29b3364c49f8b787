#pragma once

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace dogsim {

/// The test double of the link opener: keeps every link that passed the
/// check, in order.
class RecordingUrlOpener final : public UrlOpener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool launch(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace dogsim
