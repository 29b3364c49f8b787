#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/net/local_http_server.h"

namespace dogsim::test {

/// The maker's house-ad server, played on 127.0.0.1: answers by path
/// (without the query), in turn when a path has several answers (the last
/// one repeats), 404 for anything else.
class HouseAdTestServer {
 public:
  HouseAdTestServer();

  /// Sets the answers of a path.
  void answer(const std::string& path, std::vector<LocalHttpAnswer> answers);
  void answer(const std::string& path, LocalHttpAnswer single) {
    answer(path, std::vector{std::move(single)});
  }
  std::string baseUrl() const { return server_.baseUrl(); }
  std::vector<LocalHttpRequest> received() const { return server_.received(); }
  /// Requests of that path, with any query.
  std::vector<LocalHttpRequest> receivedFor(const std::string& path) const;

  /// A record in the server's JSON.
  static std::string record(int id, const std::string& appName, const std::string& iconUrl,
                            const std::string& imageUrl, const std::string& imageHalfUrl,
                            const std::string& linkUrl);
  static LocalHttpAnswer json(std::string body) { return LocalHttpAnswer::of(200, std::move(body)); }
  /// A PNG of one colour.
  static LocalHttpAnswer png(int width, int height, Color colour);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<LocalHttpAnswer>> answers_;
  std::map<std::string, std::size_t> served_;
  LocalHttpServer server_;
};

}  // namespace dogsim::test
