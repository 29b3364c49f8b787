#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/texture.h"

namespace dogsim {

/// Limits for decoding PNG files, so a hostile file (from the network) cannot
/// make the game allocate without bound.
struct PngLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
  /// Largest single chunk and total of cached ancillary chunks, in bytes.
  std::size_t maxChunkBytes = std::size_t{16} * 1024 * 1024;
  std::size_t maxCacheBytes = std::size_t{16} * 1024 * 1024;
};

/// PNG encoding and decoding of pictures (RGBA, 8 bits a channel).
/// Failures are logged and give an empty result, never a crash.
class PngCodec {
 public:
  static std::vector<std::uint8_t> encode(const Texture2D& picture);
  static std::optional<Texture2D> decode(std::span<const std::uint8_t> bytes, const PngLimits& limits = {});

  /// Writes through a temporary file next to `path`, so a failed write never
  /// leaves a half-written picture behind.
  static bool writeFile(const Texture2D& picture, const std::filesystem::path& path);
  static std::optional<Texture2D> readFile(const std::filesystem::path& path, const PngLimits& limits = {});
};

}  // namespace dogsim
