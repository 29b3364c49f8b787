#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dogsim {

enum class HttpMethod { Get, Post };

/// One HTTP request. A POST sends an empty body. Redirects are never
/// followed, so a request reaches only the host of its own address.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  /// An answer with a longer body fails instead of filling memory.
  std::size_t maxBodyBytes = std::size_t{1024} * 1024;
  /// Both time-outs count as failures.
  int connectTimeoutMs = 10'000;
  int totalTimeoutMs = 30'000;
};

/// What came back: success is a 2xx answer received whole.
struct HttpResponse {
  bool ok = false;
  /// The HTTP status; 0 when no answer arrived.
  long status = 0;
  std::vector<std::uint8_t> body;
  /// Why the request failed; empty on success.
  std::string error;

  std::string text() const { return std::string(body.begin(), body.end()); }
};

}  // namespace dogsim
