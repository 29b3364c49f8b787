// Feeds arbitrary server answers to the house-ad record reader: it must
// never crash, a record must survive the cache's round trip, and no picture
// path of a record may lead a request to any host but the server's own, as
// libcurl itself would read the joined address.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <curl/curl.h>

#include "services/houseads/ad_data.h"
#include "services/houseads/house_ad_address.h"

namespace {

constexpr std::string_view kBase = "http://127.0.0.1:8080";

std::string urlPart(CURLU* url, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(url, part, &value, 0) != CURLUE_OK) return {};
  std::string text = value;
  curl_free(value);
  return text;
}

void checkStaysOnTheServer(const std::string& path) {
  const std::optional<std::string> joined = dogsim::HouseAdAddress::Join(kBase, path);
  if (!joined) return;
  CURLU* url = curl_url();
  // An address curl cannot read is never fetched either.
  if (curl_url_set(url, CURLUPART_URL, joined->c_str(), 0) == CURLUE_OK) {
    const bool sameServer = urlPart(url, CURLUPART_SCHEME) == "http" &&
                            urlPart(url, CURLUPART_HOST) == "127.0.0.1" &&
                            urlPart(url, CURLUPART_PORT) == "8080" && urlPart(url, CURLUPART_USER).empty();
    if (!sameServer) __builtin_trap();
  }
  curl_url_cleanup(url);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<dogsim::AdData> ad = dogsim::AdData::Parse(answer, &error);
  if (!ad) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::string cached = ad->ToJson();
  const std::optional<dogsim::AdData> back = dogsim::AdData::Parse(cached, nullptr);
  if (!back || back->ToJson() != cached || back->id != ad->id) __builtin_trap();
  for (const std::string* path : {&ad->icon_url, &ad->image_url, &ad->image_half_url}) {
    checkStaysOnTheServer(*path);
  }
  // The same joins for the path as text on its own, beyond what JSON carries.
  checkStaysOnTheServer(std::string(answer.substr(0, 256)));
  return 0;
}
