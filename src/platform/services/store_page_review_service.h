#pragma once

#include <string>

#include "platform/services/notice_queue.h"
#include "platform/services/review_service.h"

namespace dogsim {

/// The desktop's review flow: a desktop has no in-app review, so launching
/// the flow opens the game's store page through the link opener. Requests
/// always succeed; a launch fails when the page could not be opened.
class StorePageReviewService final : public ReviewService {
 public:
  explicit StorePageReviewService(std::string applicationId) : applicationId_(std::move(applicationId)) {}

  PendingResult<ReviewFlowRequest> requestReviewFlow() override;
  PendingResult<ReviewFlowLaunch> launchReviewFlow(const ReviewInfo& info) override;
  void frameBegin() override { notices_.deliver(); }

 private:
  std::string applicationId_;
  NoticeQueue notices_;
};

}  // namespace dogsim
