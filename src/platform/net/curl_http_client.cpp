#include "platform/net/curl_http_client.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <curl/curl.h>

namespace dogsim {
namespace {

// How long the worker waits in one poll when nothing wakes it.
constexpr int kPollMs = 1000;

std::once_flag g_curlInitialised;

struct Transfer {
  std::uint64_t id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::vector<std::uint8_t> body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->request.maxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  return bytes;
}

void configure(Transfer& t) {
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.request.connectTimeoutMs));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.totalTimeoutMs));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "dogsim");
  for (const auto& [name, value] : t.request.headers) {
    std::string line = name;
    line += ": ";
    line += value;
    t.headers = curl_slist_append(t.headers, line.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  if (t.request.method == HttpMethod::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
  }
}

HttpResponse answerOf(Transfer& t, CURLcode code) {
  HttpResponse answer;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &answer.status);
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    answer.error = "the answer is larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    answer.error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
  } else if (answer.status >= 300 && answer.status < 400) {
    answer.error = "HTTP " + std::to_string(answer.status) + ": redirects are not followed";
  } else if (answer.status < 200 || answer.status >= 300) {
    answer.error = "HTTP " + std::to_string(answer.status);
  } else {
    answer.ok = true;
    answer.body = std::move(t.body);
  }
  return answer;
}

}  // namespace

/// The thread that runs the transfers. The main thread only queues requests
/// and collects answers, both under the one mutex.
class CurlHttpClient::Worker {
 public:
  Worker() : multi_(curl_multi_init()), thread_([this] { run(); }) {}

  ~Worker() {
    stopping_ = true;
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& t : running_) finish(*t);
    curl_multi_cleanup(multi_);
  }

  void queue(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
  }

  std::deque<std::pair<std::uint64_t, HttpResponse>> takeAnswers() {
    std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
  }

 private:
  void run() {
    while (!stopping_) {
      admitIncoming();
      int active = 0;
      curl_multi_perform(multi_, &active);
      collectFinished();
      curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
  }

  void admitIncoming() {
    std::deque<std::unique_ptr<Transfer>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(incoming_);
    }
    for (auto& t : batch) {
      t->easy = curl_easy_init();
      configure(*t);
      curl_multi_add_handle(multi_, t->easy);
      running_.push_back(std::move(t));
    }
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(running_.begin(), running_.end(),
                             [&](const auto& t) { return t->easy == message->easy_handle; });
      if (it == running_.end()) continue;
      HttpResponse answer = answerOf(**it, message->data.result);
      {
        std::lock_guard lock(mutex_);
        answers_.emplace_back((*it)->id, std::move(answer));
      }
      finish(**it);
      running_.erase(it);
    }
  }

  void finish(Transfer& t) {
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
  }

  CURLM* multi_;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::deque<std::unique_ptr<Transfer>> incoming_;
  std::deque<std::pair<std::uint64_t, HttpResponse>> answers_;
  std::list<std::unique_ptr<Transfer>> running_;
  std::thread thread_;
};

CurlHttpClient::CurlHttpClient() {
  std::call_once(g_curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::start(HttpRequest request, Completion done) {
  if (!worker_) worker_ = std::make_unique<Worker>();
  auto transfer = std::make_unique<Transfer>();
  transfer->id = ++lastId_;
  transfer->request = std::move(request);
  completions_.emplace(transfer->id, std::move(done));
  worker_->queue(std::move(transfer));
}

void CurlHttpClient::frameBegin() {
  if (!worker_) return;
  for (auto& [id, answer] : worker_->takeAnswers()) {
    auto it = completions_.find(id);
    if (it == completions_.end()) continue;
    Completion done = std::move(it->second);
    completions_.erase(it);
    done(std::move(answer));
  }
}

}  // namespace dogsim
