#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/media/png_codec.h"
#include "platform/net/local_http_server.h"
#include "support/frames_until.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

std::string pngOf(int width, int height) {
  Texture2D picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
  std::vector<std::uint8_t> bytes = PngCodec::encode(picture);
  return std::string(bytes.begin(), bytes.end());
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  template <typename T>
  T answerOf(const PendingResult<T>& pending) {
    EXPECT_TRUE(framesUntil(t, [&] { return pending.done(); })) << "no answer in time";
    return pending.done() ? pending.value() : T{};
  }
  HttpRequest request(const std::string& path) {
    HttpRequest r;
    r.url = server.baseUrl() + path;
    r.connectTimeoutMs = 2000;
    r.totalTimeoutMs = 5000;
    return r;
  }

  // The server outlives the client, whose connections end first.
  LocalHttpServer server{[](const LocalHttpRequest&) { return LocalHttpAnswer::of(200, "hello"); }};
  TestEngine t;
  HttpClient& http = t.engine().installModule<HttpClient>(std::make_unique<CurlHttpClient>());
};

TEST_F(CurlHttpClientTest, AGetAnswersOnTheMainThreadInALaterFrameNeverInsideTheCall) {
  ASSERT_TRUE(server.running());
  PendingResult<HttpResponse> pending = http.send(request("/api/ad/banner?for_kids=true"));
  EXPECT_FALSE(pending.done());
  const HttpResponse answer = answerOf(pending);
  EXPECT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.text(), "hello");
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].method, "GET");
  EXPECT_EQ(server.received()[0].target, "/api/ad/banner?for_kids=true");
}

TEST_F(CurlHttpClientTest, APostCarriesItsHeadersAndAnEmptyBody) {
  HttpRequest post = request("/api/ad/7/click");
  post.method = HttpMethod::Post;
  post.headers = {{"accept", "application/json"}};
  EXPECT_TRUE(answerOf(http.send(post)).ok);
  const std::vector<LocalHttpRequest> received = server.received();
  ASSERT_EQ(received.size(), 1u);
  const LocalHttpRequest& seen = received[0];
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.header("Accept"), "application/json");
  EXPECT_EQ(seen.header("Content-Length"), "0");
  EXPECT_EQ(seen.body, "");
}

TEST_F(CurlHttpClientTest, HostileOrFailingAnswersAreFailuresWithAReason) {
  LocalHttpServer elsewhere{[](const LocalHttpRequest&) { return LocalHttpAnswer::of(200, "other host"); }};
  struct Case {
    const char* name;
    LocalHttpAnswer answer;
    std::size_t maxBodyBytes;
    const char* errorFragment;
  };
  const Case cases[] = {
      {"not found", LocalHttpAnswer::of(404, "missing"), 1024, "HTTP 404"},
      {"server error", LocalHttpAnswer::of(500, ""), 1024, "HTTP 500"},
      {"redirect to another host", LocalHttpAnswer::redirect(elsewhere.baseUrl() + "/stolen"), 1024,
       "redirects are not followed"},
      {"50 MB without a length", LocalHttpAnswer::chunked(std::size_t{50} * 1024 * 1024),
       std::size_t{64} * 1024, "larger than 65536 bytes"},
      {"announced body over the cap", LocalHttpAnswer::of(200, std::string(70'000, 'x')),
       std::size_t{64} * 1024, "larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    server.setHandler([answer = c.answer](const LocalHttpRequest&) { return answer; });
    HttpRequest r = request("/api/ad/fullscreen");
    r.maxBodyBytes = c.maxBodyBytes;
    const HttpResponse answer = answerOf(http.send(r));
    EXPECT_FALSE(answer.ok) << c.name;
    EXPECT_TRUE(answer.body.empty()) << c.name;
    EXPECT_NE(answer.error.find(c.errorFragment), std::string::npos) << c.name << ": " << answer.error;
  }
  EXPECT_TRUE(elsewhere.received().empty()) << "a redirect reached another host";
}

TEST_F(CurlHttpClientTest, AStalledConnectionEndsAtTheTotalTimeOut) {
  server.setHandler([](const LocalHttpRequest&) { return LocalHttpAnswer::stalled(); });
  HttpRequest r = request("/api/ad/banner");
  r.totalTimeoutMs = 300;
  const HttpResponse answer = answerOf(http.send(r));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.status, 0);
  EXPECT_NE(answer.error.find("timed out"), std::string::npos) << answer.error;
}

TEST_F(CurlHttpClientTest, ARefusedConnectionAndAnAddressOfAnotherSchemeFail) {
  int closedPort = 0;
  {
    LocalHttpServer gone{[](const LocalHttpRequest&) { return LocalHttpAnswer::of(200, ""); }};
    closedPort = gone.port();
  }
  HttpRequest refused = request("/");
  refused.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
  HttpRequest file = request("/");
  file.url = "file:///etc/passwd";
  for (const HttpRequest& r : {refused, file}) {
    const HttpResponse answer = answerOf(http.send(r));
    EXPECT_FALSE(answer.ok) << r.url;
    EXPECT_FALSE(answer.error.empty()) << r.url;
    EXPECT_TRUE(answer.body.empty()) << r.url;
  }
}

TEST_F(CurlHttpClientTest, PicturesAreDecodedWithinTheirLimits) {
  PngLimits limits;
  limits.maxWidth = 64;
  limits.maxHeight = 64;
  struct Case {
    std::string body;
    bool accepted;
  };
  const Case cases[] = {{pngOf(64, 32), true}, {pngOf(65, 8), false}, {"<html>not a picture</html>", false}};
  for (const Case& c : cases) {
    server.setHandler(
        [body = c.body](const LocalHttpRequest&) { return LocalHttpAnswer::of(200, body, "image/png"); });
    const PictureDownload download = answerOf(http.downloadPicture(request("/icon.png"), limits));
    EXPECT_EQ(download.ok, c.accepted) << download.error;
    EXPECT_EQ(download.picture != nullptr, c.accepted);
    if (download.ok) {
      EXPECT_EQ(download.picture->width, 64);
    } else {
      EXPECT_EQ(download.error, "not a PNG picture within 64 x 64 pixels");
    }
  }
}

struct Fetcher : Behaviour {
  HttpClient* http = nullptr;
  std::string url;
  std::string got;
  Routine Fetch() {
    HttpRequest r;
    r.url = url;
    HttpResponse answer = co_await http->send(r);
    got = answer.ok ? answer.text() : "failed: " + answer.error;
  }
};

TEST_F(CurlHttpClientTest, ARoutineAwaitsTheAnswer) {
  auto* fetcher = GameObject::create("Fetcher")->addComponent<Fetcher>();
  fetcher->http = &http;
  fetcher->url = server.baseUrl() + "/";
  fetcher->startRoutine(fetcher->Fetch());
  EXPECT_TRUE(framesUntil(t, [&] { return !fetcher->got.empty(); }));
  EXPECT_EQ(fetcher->got, "hello");
}

TEST(CurlHttpClientShutdownTest, AClientDestroyedMidRequestEndsQuietly) {
  LocalHttpServer server{[](const LocalHttpRequest&) { return LocalHttpAnswer::stalled(); }};
  PendingResult<HttpResponse> pending;
  {
    TestEngine t;
    HttpClient& http = t.engine().installModule<HttpClient>(std::make_unique<CurlHttpClient>());
    HttpRequest r;
    r.url = server.baseUrl() + "/";
    pending = http.send(r);
    EXPECT_TRUE(framesUntil(t, [&] { return !server.received().empty(); }));
  }
  EXPECT_FALSE(pending.done());
}

}  // namespace
}  // namespace dogsim::test
