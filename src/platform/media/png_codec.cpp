#include "platform/media/png_codec.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include <spng.h>

#include "platform/engine/log.h"
#include "platform/storage/data_folder.h"

namespace dogsim {
namespace {

constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} * 1024 * 1024;

struct ContextDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

void logFailure(const char* what, int code) {
  Log::warning(std::string("PNG ") + what + " failed: " + spng_strerror(code));
}

bool validPicture(const Texture2D& picture) {
  return !picture.empty() && picture.rgba.size() == static_cast<std::size_t>(picture.width) *
                                                        static_cast<std::size_t>(picture.height) * 4u;
}

}  // namespace

std::vector<std::uint8_t> PngCodec::encode(const Texture2D& picture) {
  if (!validPicture(picture)) {
    Log::warning("PNG encode skipped: the picture '" + picture.name + "' has no pixels or a wrong size");
    return {};
  }
  Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return {};
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(picture.width);
  ihdr.height = static_cast<std::uint32_t>(picture.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (int rc = spng_set_ihdr(ctx.get(), &ihdr); rc != 0) {
    logFailure("encode", rc);
    return {};
  }
  if (int rc = spng_encode_image(ctx.get(), picture.rgba.data(), picture.rgba.size(), SPNG_FMT_PNG,
                                 SPNG_ENCODE_FINALIZE);
      rc != 0) {
    logFailure("encode", rc);
    return {};
  }
  std::size_t size = 0;
  int rc = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &size, &rc);
  if (buffer == nullptr) {
    logFailure("encode", rc);
    return {};
  }
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::vector<std::uint8_t> out(bytes, bytes + size);
  std::free(buffer);
  return out;
}

std::optional<Texture2D> PngCodec::decode(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
  Context ctx(spng_ctx_new(0));
  if (!ctx || bytes.empty()) {
    Log::warning("PNG decode failed: no data");
    return std::nullopt;
  }
  spng_set_image_limits(ctx.get(), static_cast<std::uint32_t>(limits.maxWidth),
                        static_cast<std::uint32_t>(limits.maxHeight));
  spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxCacheBytes);
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc != 0) {
    logFailure("decode", rc);
    return std::nullopt;
  }
  std::size_t size = 0;
  if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size); rc != 0) {
    logFailure("decode", rc);
    return std::nullopt;
  }
  Texture2D picture;
  picture.width = static_cast<int>(ihdr.width);
  picture.height = static_cast<int>(ihdr.height);
  picture.rgba.resize(size);
  if (int rc = spng_decode_image(ctx.get(), picture.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
      rc != 0) {
    logFailure("decode", rc);
    return std::nullopt;
  }
  return picture;
}

bool PngCodec::writeFile(const Texture2D& picture, const std::filesystem::path& path) {
  std::vector<std::uint8_t> png = encode(picture);
  if (png.empty()) return false;
  FileOutcome written = DataFolder::writeAtomically(path, png);
  if (!written.ok) Log::warning("PNG write failed: " + written.error);
  return written.ok;
}

std::optional<Texture2D> PngCodec::readFile(const std::filesystem::path& path, const PngLimits& limits) {
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(path, ec);
  if (!ec && fileSize > kMaxFileBytes) {
    Log::warning("PNG read failed: " + path.string() + " is too large");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) {
    Log::warning("PNG read failed: cannot open " + path.string());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<Texture2D> picture = decode(bytes, limits);
  if (picture) picture->name = path.stem().string();
  return picture;
}

}  // namespace dogsim
