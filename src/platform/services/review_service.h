#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine_module.h"
#include "platform/services/pending_result.h"

namespace dogsim {

/// Why the store's review service could not serve a request.
enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InternalError };

std::string_view reviewErrorName(ReviewErrorCode code);

/// What the store hands out for one review flow.
struct ReviewInfo {
  std::string token;
};

struct ReviewFlowRequest {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  /// Set only without an error.
  ReviewInfo info;
};

struct ReviewFlowLaunch {
  ReviewErrorCode error = ReviewErrorCode::NoError;
};

/// The store's in-app review flow: first a request for review information,
/// then a launch of the flow with it. Both end on the main thread in a
/// later frame. Game code reaches it as `engine.findModule<ReviewService>()`.
class ReviewService : public EngineModule {
 public:
  virtual PendingResult<ReviewFlowRequest> requestReviewFlow() = 0;
  virtual PendingResult<ReviewFlowLaunch> launchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace dogsim
