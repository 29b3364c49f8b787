#include "platform/net/http_client.h"

namespace dogsim {
namespace {

PictureDownload decodePicture(const HttpResponse& answer, const PngLimits& limits) {
  if (!answer.ok) return {false, nullptr, answer.error};
  std::optional<Texture2D> decoded = PngCodec::decode(answer.body, limits);
  if (!decoded) {
    return {false, nullptr,
            "not a PNG picture within " + std::to_string(limits.maxWidth) + " x " +
                std::to_string(limits.maxHeight) + " pixels"};
  }
  return {true, std::make_shared<Texture2D>(std::move(*decoded)), {}};
}

}  // namespace

PendingResult<HttpResponse> HttpClient::send(HttpRequest request) {
  PendingResult<HttpResponse> result;
  start(std::move(request), [result](HttpResponse answer) { result.complete(std::move(answer)); });
  return result;
}

PendingResult<PictureDownload> HttpClient::downloadPicture(HttpRequest request, PngLimits limits) {
  PendingResult<PictureDownload> result;
  request.method = HttpMethod::Get;
  start(std::move(request),
        [result, limits](const HttpResponse& answer) { result.complete(decodePicture(answer, limits)); });
  return result;
}

}  // namespace dogsim
