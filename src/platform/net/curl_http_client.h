#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/net/http_client.h"

namespace dogsim {

/// The HTTP client on libcurl: one worker thread drives every transfer
/// through curl's multi interface and hands finished answers to a queue that
/// the main thread empties at the start of each frame. The worker starts
/// with the first request and stops, dropping unfinished transfers, when
/// the client is destroyed. Only http and https addresses are fetched.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void frameBegin() override;

 protected:
  void start(HttpRequest request, Completion done) override;

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
  /// Whom to tell when each request ends; touched by the main thread only.
  std::map<std::uint64_t, Completion> completions_;
  std::uint64_t lastId_ = 0;
};

}  // namespace dogsim
