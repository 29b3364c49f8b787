#pragma once

#include <vector>

#include "platform/services/share_sheet.h"

namespace dogsim {

/// The test double of the share sheet: keeps every request.
class RecordingShareSheet final : public ShareSheet {
 public:
  void share(const ShareRequest& request) override { requests_.push_back(request); }
  const std::vector<ShareRequest>& requests() const { return requests_; }

 private:
  std::vector<ShareRequest> requests_;
};

}  // namespace dogsim
