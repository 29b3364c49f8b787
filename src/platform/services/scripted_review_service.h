#pragma once

#include "platform/services/notice_queue.h"
#include "platform/services/review_service.h"

namespace dogsim {

/// The test double of the review flow: answers in the next frame with the
/// outcomes the test set, and counts the calls.
class ScriptedReviewService final : public ReviewService {
 public:
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;

  PendingResult<ReviewFlowRequest> requestReviewFlow() override;
  PendingResult<ReviewFlowLaunch> launchReviewFlow(const ReviewInfo& info) override;
  void frameBegin() override { notices_.deliver(); }

  int requestCalls() const { return requestCalls_; }
  int launchCalls() const { return launchCalls_; }

 private:
  NoticeQueue notices_;
  int requestCalls_ = 0;
  int launchCalls_ = 0;
};

}  // namespace dogsim
