#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dogsim {

/// What the local server answers to one request.
struct LocalHttpAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  /// When above 0: that many bytes sent in chunks of unannounced length
  /// instead of `body`.
  std::size_t chunkedBytes = 0;
  /// Never answers: the connection stays open, silent, until the server stops.
  bool stall = false;

  static LocalHttpAnswer of(int status, std::string body, std::string contentType = "application/json");
  static LocalHttpAnswer redirect(std::string location);
  static LocalHttpAnswer chunked(std::size_t bytes);
  static LocalHttpAnswer stalled();
};

/// A request the local server received.
struct LocalHttpRequest {
  std::string method;
  std::string path;
  /// The path with its query, as sent.
  std::string target;
  std::multimap<std::string, std::string> headers;
  std::string body;

  std::string header(const std::string& name) const;
};

/// A small HTTP server on 127.0.0.1 and a free port, serving on threads of
/// its own, for tests (the library dogsim_local_http_server; the game does
/// not link it). Every request is recorded and answered by the handler, one
/// at a time.
class LocalHttpServer {
 public:
  using Handler = std::function<LocalHttpAnswer(const LocalHttpRequest&)>;

  explicit LocalHttpServer(Handler handler);
  /// Releases stalled requests, stops and waits for the server's threads.
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  /// False when no port could be bound.
  bool running() const;
  int port() const;
  /// "http://127.0.0.1:<port>"
  std::string baseUrl() const;
  void setHandler(Handler handler);
  std::vector<LocalHttpRequest> received() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dogsim
