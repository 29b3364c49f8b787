#include "content/puzzle/puzzle_promotions.h"

#include <array>

#include "content/houseads/house_ad_pictures.h"
#include "platform/services/store_links.h"

namespace dogsim {
namespace {

struct Pairing {
  const char* pictureName;
  /// An index into the maker's promoted apps.
  int app;
};

// Each picture's scene suits its game: the garden a cat town, the lake a duck pond.
constexpr std::array<Pairing, 6> kPairings{{
    {"1", 0},
    {"2", 3},
    {"3", 7},
    {"4", 2},
    {"5", 5},
    {"6", 6},
}};

/// The maker's page in the store, listing all of its games.
constexpr const char* kMakerPage = "market://search?q=pub:Dogsim";

}  // namespace

PuzzlePromotionTable puzzlePromotions() {
  const std::vector<AppInfo> apps = promotedApps();
  PuzzlePromotionTable table;
  table.defaultStoreLink = kMakerPage;
  for (const Pairing& pairing : kPairings) {
    const auto index = static_cast<std::size_t>(pairing.app);
    if (index >= apps.size()) continue;
    const AppInfo& app = apps[index];
    table.entries.push_back(
        {pairing.pictureName, app.app_name, StoreLinks::marketLink(app.app_identi), pairing.app});
  }
  return table;
}

std::vector<std::shared_ptr<Sprite>> puzzleGameIcons() {
  std::vector<std::shared_ptr<Sprite>> icons;
  for (const AppInfo& app : promotedApps()) icons.push_back(app.app_icon);
  return icons;
}

}  // namespace dogsim
