#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/texture.h"

namespace dogsim {

enum class AdType { Fullscreen = 0, Banner = 1 };

/// "Fullscreen" or "Banner".
std::string_view AdTypeName(AdType type);

/// One house-ad record: the server's data fields under their JSON keys, and
/// the pictures the client keeps in memory only.
struct AdData {
  int id = 0;
  std::string title;
  std::string app_name;
  std::string ad_type;
  std::string icon_url;
  std::string image_url;
  std::string image_half_url;
  std::string link_url;
  std::string description;
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<Texture2D> iconTexture;
  std::shared_ptr<Texture2D> imageTexture;

  /// The data fields of a JSON object; other keys are ignored, and missing
  /// ones or ones of another type stay 0 or empty. None, with the reason in
  /// `error`, when the text is not a JSON object.
  static std::optional<AdData> Parse(std::string_view json, std::string* error);
  /// The data fields as a JSON object.
  std::string ToJson() const;
};

}  // namespace dogsim
