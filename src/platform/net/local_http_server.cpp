#include "platform/net/local_http_server.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace dogsim {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
constexpr auto kStartLimit = std::chrono::seconds(5);

LocalHttpRequest recordOf(const httplib::Request& request) {
  LocalHttpRequest r;
  r.method = request.method;
  r.path = request.path;
  r.target = request.target;
  r.body = request.body;
  for (const auto& [name, value] : request.headers) r.headers.emplace(name, value);
  return r;
}

void streamChunks(httplib::Response& response, std::size_t total, const std::string& contentType) {
  response.set_chunked_content_provider(contentType, [total](std::size_t offset, httplib::DataSink& sink) {
    const std::string chunk(std::min(kChunkBytes, total - offset), 'x');
    if (!sink.write(chunk.data(), chunk.size())) return false;
    if (offset + chunk.size() >= total) sink.done();
    return true;
  });
}

}  // namespace

LocalHttpAnswer LocalHttpAnswer::of(int status, std::string body, std::string contentType) {
  LocalHttpAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  answer.contentType = std::move(contentType);
  return answer;
}

LocalHttpAnswer LocalHttpAnswer::redirect(std::string location) {
  LocalHttpAnswer answer = of(302, "", "text/plain");
  answer.headers.emplace_back("Location", std::move(location));
  return answer;
}

LocalHttpAnswer LocalHttpAnswer::chunked(std::size_t bytes) {
  LocalHttpAnswer answer = of(200, "", "application/octet-stream");
  answer.chunkedBytes = bytes;
  return answer;
}

LocalHttpAnswer LocalHttpAnswer::stalled() {
  LocalHttpAnswer answer;
  answer.stall = true;
  return answer;
}

std::string LocalHttpRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (std::equal(key.begin(), key.end(), name.begin(), name.end(),
                   [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); })) {
      return value;
    }
  }
  return {};
}

class LocalHttpServer::Impl {
 public:
  explicit Impl(Handler handler) : handler_(std::move(handler)) {
    // One request per connection, so stopping never waits on an idle client.
    server_.set_keep_alive_max_count(1);
    auto serve = [this](const httplib::Request& request, httplib::Response& response) {
      answer(request, response);
    };
    server_.Get(".*", serve);
    server_.Post(".*", serve);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server that has begun to listen.
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (!server_.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  bool running() const { return port_ > 0 && server_.is_running(); }
  int port() const { return port_; }

  void setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
  }

  std::vector<LocalHttpRequest> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void answer(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    received_.push_back(recordOf(request));
    const LocalHttpAnswer answer = handler_ ? handler_(received_.back()) : LocalHttpAnswer::of(404, "");
    if (answer.stall) {
      released_.wait(lock, [this] { return stopping_; });
      return;
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (answer.chunkedBytes > 0) {
      streamChunks(response, answer.chunkedBytes, answer.contentType);
    } else {
      response.set_content(answer.body, answer.contentType);
    }
  }

  httplib::Server server_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  Handler handler_;
  std::vector<LocalHttpRequest> received_;
  int port_ = -1;
  std::thread thread_;
};

LocalHttpServer::LocalHttpServer(Handler handler) : impl_(std::make_unique<Impl>(std::move(handler))) {}
LocalHttpServer::~LocalHttpServer() = default;
bool LocalHttpServer::running() const { return impl_->running(); }
int LocalHttpServer::port() const { return impl_->port(); }
std::string LocalHttpServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port()); }
void LocalHttpServer::setHandler(Handler handler) { impl_->setHandler(std::move(handler)); }
std::vector<LocalHttpRequest> LocalHttpServer::received() const { return impl_->received(); }

}  // namespace dogsim
