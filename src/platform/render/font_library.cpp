#include "platform/render/font_library.h"

#include <system_error>

#include "platform/engine/log.h"

namespace dogsim {
namespace {

// Sizes in screen pixels. Neighbours are at most 40% apart, so a text is
// never scaled down by more than that from its baked size.
constexpr float kSizes[] = {16.0f, 22.0f, 30.0f, 42.0f, 60.0f, 84.0f};
// Small sizes gain from sub-pixel placement; large ones are sharp without.
constexpr float kOversampledUpTo = 22.0f;

// Latin with accents, punctuation (dashes, quotes, bullet, ellipsis), the
// euro, arrows, the play triangle, stars, the check mark and the heart.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x2190, 0x2193,
                               0x25B6, 0x25B6, 0x2605, 0x2606, 0x2713, 0x2714, 0x2764, 0x2764, 0};

bool readable(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

ImFont* addFont(ImFontAtlas& atlas, const std::filesystem::path& file, float size) {
  ImFontConfig config;
  config.OversampleH = size <= kOversampledUpTo ? 2 : 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  return atlas.AddFontFromFileTTF(file.string().c_str(), size, &config, kRanges);
}

}  // namespace

FontLibrary::FontLibrary(const std::filesystem::path& folder) : atlas_(std::make_unique<ImFontAtlas>()) {
  const std::filesystem::path regular = folder / "DejaVuSans.ttf";
  const std::filesystem::path bold = folder / "DejaVuSans-Bold.ttf";
  hasDejaVu_ = readable(regular) && readable(bold);
  if (!hasDejaVu_) {
    Log::warning("DejaVu Sans not found in " + folder.string() + "; texts use the built-in font");
  }
  atlas_->Flags |= ImFontAtlasFlags_NoMouseCursors;
  // Narrow enough for every GPU's texture limit; the atlas grows in height.
  atlas_->TexDesiredWidth = 2048;
  for (float size : kSizes) {
    Baked entry{size, nullptr, nullptr};
    if (hasDejaVu_) {
      entry.regular = addFont(*atlas_, regular, size);
      entry.bold = addFont(*atlas_, bold, size);
    } else {
      ImFontConfig config;
      config.SizePixels = size;
      entry.regular = entry.bold = atlas_->AddFontDefault(&config);
    }
    baked_.push_back(entry);
  }
  atlas_->Build();
}

FontLibrary::~FontLibrary() = default;

ImFont* FontLibrary::pick(bool bold, float pixelSize) const {
  for (const Baked& entry : baked_) {
    if (entry.size >= pixelSize) return bold ? entry.bold : entry.regular;
  }
  return bold ? baked_.back().bold : baked_.back().regular;
}

void FontLibrary::alphaPixels(unsigned char** pixels, int* width, int* height) {
  atlas_->GetTexDataAsAlpha8(pixels, width, height);
}

}  // namespace dogsim
