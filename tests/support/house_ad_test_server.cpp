#include "support/house_ad_test_server.h"

#include <cmath>

#include "platform/media/png_codec.h"
#include "platform/storage/json_record.h"

namespace dogsim::test {

HouseAdTestServer::HouseAdTestServer()
    : server_([this](const LocalHttpRequest& request) {
        std::lock_guard lock(mutex_);
        auto it = answers_.find(request.path);
        if (it == answers_.end() || it->second.empty()) return LocalHttpAnswer::of(404, "");
        std::size_t& turn = served_[request.path];
        const LocalHttpAnswer& chosen = it->second[std::min(turn, it->second.size() - 1)];
        ++turn;
        return chosen;
      }) {}

void HouseAdTestServer::answer(const std::string& path, std::vector<LocalHttpAnswer> answers) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(answers);
  served_[path] = 0;
}

std::vector<LocalHttpRequest> HouseAdTestServer::receivedFor(const std::string& path) const {
  std::vector<LocalHttpRequest> matching;
  for (const LocalHttpRequest& r : server_.received()) {
    if (r.path == path) matching.push_back(r);
  }
  return matching;
}

std::string HouseAdTestServer::record(int id, const std::string& appName, const std::string& iconUrl,
                                      const std::string& imageUrl, const std::string& imageHalfUrl,
                                      const std::string& linkUrl) {
  JsonRecord r;
  r.setInteger("id", id);
  r.setText("title", appName + " title");
  r.setText("app_name", appName);
  r.setText("ad_type", "app");
  r.setText("icon_url", iconUrl);
  r.setText("image_url", imageUrl);
  r.setText("image_half_url", imageHalfUrl);
  r.setText("link_url", linkUrl);
  r.setText("description", "a game");
  r.setText("unknown_extra", "ignored");
  return r.dump();
}

LocalHttpAnswer HouseAdTestServer::png(int width, int height, Color colour) {
  Texture2D picture;
  picture.width = width;
  picture.height = height;
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
  for (int i = 0; i < width * height; ++i) {
    picture.rgba.insert(picture.rgba.end(), {byte(colour.r), byte(colour.g), byte(colour.b), 255});
  }
  const std::vector<std::uint8_t> bytes = PngCodec::encode(picture);
  return LocalHttpAnswer::of(200, std::string(bytes.begin(), bytes.end()), "image/png");
}

}  // namespace dogsim::test
