#include "platform/services/scripted_review_service.h"

#include <string>

namespace dogsim {

PendingResult<ReviewFlowRequest> ScriptedReviewService::requestReviewFlow() {
  PendingResult<ReviewFlowRequest> result;
  ++requestCalls_;
  ReviewFlowRequest answer{requestError, {}};
  if (requestError == ReviewErrorCode::NoError) answer.info.token = "review-" + std::to_string(requestCalls_);
  notices_.post([result, answer] { result.complete(answer); });
  return result;
}

PendingResult<ReviewFlowLaunch> ScriptedReviewService::launchReviewFlow(const ReviewInfo&) {
  PendingResult<ReviewFlowLaunch> result;
  ++launchCalls_;
  notices_.post([result, error = launchError] { result.complete({error}); });
  return result;
}

}  // namespace dogsim
