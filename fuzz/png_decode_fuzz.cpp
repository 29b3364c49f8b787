#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "fuzz_check.h"
#include "platform/engine/log.h"
#include "platform/media/png_codec.h"

using dogsim::PngCodec;
using dogsim::Texture2D;
using dogsim::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dogsim::Log::setEcho(false);
  return 0;
}

// A decoded picture is whole and within the limits, and encoding it gives a
// file that decodes to the same pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<Texture2D> picture = PngCodec::decode(std::span(data, size));
  if (!picture) return 0;
  const dogsim::PngLimits limits;
  require(picture->width > 0 && picture->width <= limits.maxWidth, "width within the limits");
  require(picture->height > 0 && picture->height <= limits.maxHeight, "height within the limits");
  require(picture->rgba.size() ==
              static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4u,
          "four bytes a pixel");
  const std::optional<Texture2D> again = PngCodec::decode(PngCodec::encode(*picture));
  require(again && again->width == picture->width && again->height == picture->height &&
              again->rgba == picture->rgba,
          "a decoded picture survives encoding");
  return 0;
}
