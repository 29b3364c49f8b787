#pragma once

#include <string>
#include <string_view>

namespace dogsim {

/// Links to apps in the phone's app store, in the two forms the game uses:
/// the store app's own "market:" link and the store's public web page.
class StoreLinks {
 public:
  /// The store's public web address for app pages (a setting of the build).
  static constexpr std::string_view kWebAppsAddress = "https://play.google.com/store/apps/";

  /// "market://details?id=" + the app id.
  static std::string marketLink(std::string_view appId);
  /// The store's web page of the app: the app id as the query value.
  static std::string webPage(std::string_view appId);
  /// The web address a "market://" link stands for (the same path and
  /// query under the web address); empty for a link of another scheme.
  static std::string webAddressOf(std::string_view marketLink);
};

}  // namespace dogsim
