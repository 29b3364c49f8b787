#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine_module.h"
#include "platform/engine/texture.h"
#include "platform/media/png_codec.h"
#include "platform/net/http_request.h"
#include "platform/services/pending_result.h"

namespace dogsim {

/// A picture fetched over HTTP and decoded.
struct PictureDownload {
  bool ok = false;
  std::shared_ptr<Texture2D> picture;
  std::string error;
};

/// The asynchronous HTTP client. Game code reaches it as
/// `engine.findModule<HttpClient>()`; a run without one has no network.
/// Requests run off the main thread; every result is delivered on the main
/// thread, at the start of a later frame, never inside the call.
class HttpClient : public EngineModule {
 public:
  using Completion = std::function<void(HttpResponse)>;

  PendingResult<HttpResponse> send(HttpRequest request);
  /// A GET whose body is decoded as a PNG within `limits` (on the main
  /// thread, when the answer is delivered); a body over the request's byte
  /// cap or a picture over the limits is refused.
  PendingResult<PictureDownload> downloadPicture(HttpRequest request, PngLimits limits);

 protected:
  /// Starts the request; `done` runs once, on the main thread.
  virtual void start(HttpRequest request, Completion done) = 0;
};

}  // namespace dogsim
