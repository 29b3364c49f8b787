#include "platform/services/review_service.h"

namespace dogsim {

std::string_view reviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::InternalError:
      return "InternalError";
  }
  return "InternalError";
}

}  // namespace dogsim
