/*
 * Answers both steps of the review flow by posting the completion to the notice queue, which
 * frameBegin delivers, so the caller holds its PendingResult first. A launch needs the non-empty
 * token of a ReviewInfo.
 */
#include "platform/services/store_page_review_service.h"

#include "platform/services/store_links.h"
#include "platform/services/url_opener.h"

namespace dogsim {

PendingResult<ReviewFlowRequest> StorePageReviewService::requestReviewFlow() {
  PendingResult<ReviewFlowRequest> result;
  notices_.post([result, id = applicationId_] { result.complete({ReviewErrorCode::NoError, {id}}); });
  return result;
}

PendingResult<ReviewFlowLaunch> StorePageReviewService::launchReviewFlow(const ReviewInfo& info) {
  PendingResult<ReviewFlowLaunch> result;
  if (info.token.empty()) {
    notices_.post([result] { result.complete({ReviewErrorCode::InvalidRequest}); });
    return result;
  }
  // The page is opened right here, within the call; only the answer goes through the queue.
  const bool opened = UrlOpener::OpenURL(StoreLinks::marketLink(applicationId_));
  notices_.post([result, opened] {
    result.complete({opened ? ReviewErrorCode::NoError : ReviewErrorCode::PlayStoreNotFound});
  });
  return result;
}

}  // namespace dogsim
