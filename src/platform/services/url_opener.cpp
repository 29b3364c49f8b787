/*
 * Takes a link from OpenURL to the engine's UrlOpener module, where open checks it with isAllowed
 * before launch, which a subclass supplies, hands it on. Refusals are logged with the link made
 * printable by shown.
 */
#include "platform/services/url_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace dogsim {
namespace {

constexpr std::size_t kLoggedLength = 200;

// A 250-byte link is logged as its first 200 bytes and "..."; a line break becomes '?', so one
// link stays on one log line.
std::string shown(std::string_view url) {
  std::string text(url.substr(0, kLoggedLength));
  std::replace_if(
      text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
  return url.size() > kLoggedLength ? text + "..." : text;
}

std::string lowerScheme(std::string_view url) {
  std::string scheme(url.substr(0, url.find(':')));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

bool UrlOpener::isAllowed(std::string_view url) {
  if (url.find(':') == std::string_view::npos) return false;
  // Bytes above 0x7f pass this test.
  const bool spaceOrControl =
      std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
  if (spaceOrControl) return false;
  const std::string scheme = lowerScheme(url);
  return scheme == "market" || scheme == "http" || scheme == "https";
}

bool UrlOpener::open(std::string_view url) {
  if (!isAllowed(url)) {
    Log::warning("URL opener: refused '" + shown(url) + "': only market, http and https links are opened");
    return false;
  }
  return launch(std::string(url));
}

bool UrlOpener::OpenURL(std::string_view url) {
  Engine* engine = Engine::currentOrNull();
  UrlOpener* opener = engine != nullptr ? engine->findModule<UrlOpener>() : nullptr;
  if (opener == nullptr) {
    Log::warning("URL opener: none in this run; not opened: " + shown(url));
    return false;
  }
  return opener->open(url);
}

}  // namespace dogsim
