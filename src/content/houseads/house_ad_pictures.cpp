/*
 * Supplies the promoted apps and the built-in ad records from one table, with pictures painted in
 * code. Each picture goes through paintedOnce, which keeps the sprite in the current Resources
 * under its path, so later calls share it. The fullscreen record starts from the banner record and
 * adds a large picture, so both advertise the same app.
 */
#include "content/houseads/house_ad_pictures.h"

#include <array>
#include <functional>
#include <string>

#include "content/art/icon_painter.h"
#include "platform/engine/resources.h"
#include "platform/services/store_links.h"

namespace dogsim {
namespace {

using P = IconPainter;

constexpr int kAppIconSize = 128;
constexpr int kDefaultPictureSize = 256;

// `storeId` also ends the icon's resource path and goes into the store link. Two rows with the
// same id would share whichever icon was painted first.
struct PromotedApp {
  const char* name;
  const char* storeId;
  std::uint32_t colour;
};

// Three thirds of three: each third gives one slot of the panel.
constexpr std::array<PromotedApp, 9> kApps{{
    {"Cat Town Life", "com.dogsim.cattown", 0xFFA726},
    {"Horse Trails", "com.dogsim.horsetrails", 0x8D6E63},
    {"Fox Forest", "com.dogsim.foxforest", 0xEF6C00},
    {"Bunny Garden", "com.dogsim.bunnygarden", 0x66BB6A},
    {"Wolf Pack", "com.dogsim.wolfpack", 0x78909C},
    {"Pony Valley", "com.dogsim.ponyvalley", 0xAB47BC},
    {"Bear Camp", "com.dogsim.bearcamp", 0x6D4C41},
    {"Duck Pond", "com.dogsim.duckpond", 0x29B6F6},
    {"Panda Park", "com.dogsim.pandapark", 0x455A64},
}};

/// A round animal face with two ears on a rounded square of the app's colour.
std::shared_ptr<Texture2D> paintAppIcon(const PromotedApp& app) {
  // Positions and sizes are fractions of the picture, with y growing downwards: the ears at 0.3
  // sit above the face at 0.56. Later fills cover earlier ones, so the ears go before the face,
  // and the eyes and nose after it.
  IconPainter p(kAppIconSize);
  p.fill(P::RoundedBox({0.5f, 0.5f}, {0.48f, 0.48f}, 0.18f), Color::hex(app.colour));
  p.fill(P::Union(P::Circle({0.3f, 0.3f}, 0.12f), P::Circle({0.7f, 0.3f}, 0.12f)), Color::hex(0xFFF3E0));
  p.fill(P::Circle({0.5f, 0.56f}, 0.27f), Color::hex(0xFFF3E0));
  p.fill(P::Union(P::Circle({0.41f, 0.5f}, 0.04f), P::Circle({0.59f, 0.5f}, 0.04f)), Color::hex(0x2B211C));
  p.fill(P::Circle({0.5f, 0.64f}, 0.05f), Color::hex(0x2B211C));
  return p.finish(std::string("HouseAds/Apps/") + app.storeId);
}

/// The sprite at `path`, painted on first use.
std::shared_ptr<Sprite> paintedOnce(const std::string& path,
                                    const std::function<std::shared_ptr<Texture2D>()>& paint) {
  Resources& resources = Resources::current();
  // A hit returns before `paint` is called, so the painting is done just for a path that is not
  // stored yet.
  if (auto cached = resources.find<Sprite>(path)) return cached;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = paint();
  resources.add<Sprite>(path, sprite);
  return sprite;
}

// The lambda holds `app` by reference, which works because paintedOnce calls it, if at all, before
// returning.
std::shared_ptr<Sprite> appIcon(const PromotedApp& app) {
  return paintedOnce(std::string("HouseAds/Apps/") + app.storeId, [&app] { return paintAppIcon(app); });
}

/// A sunny hill with the promoted app's icon standing on it.
std::shared_ptr<Texture2D> paintDefaultPicture(const PromotedApp& app) {
  IconPainter p(kDefaultPictureSize);
  p.fill(P::RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0.0f), Color::hex(0x8EC9F0));
  p.fill(P::Circle({0.8f, 0.2f}, 0.09f), Color::hex(0xFFE082));
  // The circle's centre is below the picture, and its top edge is at 1.45 - 0.75 = 0.70. The
  // icon's square reaches down to 0.55 + 0.2 = 0.75, so it overlaps the hill and does not float.
  p.fill(P::Circle({0.5f, 1.45f}, 0.75f), Color::hex(0x66BB6A));
  p.fill(P::RoundedBox({0.5f, 0.55f}, {0.2f, 0.2f}, 0.07f), Color::hex(app.colour));
  p.fill(P::Circle({0.5f, 0.57f}, 0.11f), Color::hex(0xFFF3E0));
  return p.finish("HouseAds/DefaultPicture");
}

// Counted from zero, so this is Pony Valley.
const PromotedApp& featuredApp() { return kApps[5]; }

}  // namespace

// Keeps the table's order, which the more-games panel relies on when it picks its featured apps by
// index.
std::vector<AppInfo> promotedApps() {
  std::vector<AppInfo> apps;
  apps.reserve(kApps.size());
  for (const PromotedApp& app : kApps) apps.push_back({app.name, appIcon(app), app.storeId});
  return apps;
}

AdData defaultBannerRecord() {
  const PromotedApp& app = featuredApp();
  AdData ad;
  ad.app_name = app.name;
  ad.link_url = StoreLinks::marketLink(app.storeId);
  ad.iconTexture = appIcon(app)->texture;
  return ad;
}

AdData defaultFullscreenRecord() {
  AdData ad = defaultBannerRecord();
  // Only picks the template: the picture is painted, never fetched.
  ad.image_url = "/built-in/fullscreen.png";
  // The path is fixed and does not name the app, so the stored picture stays in use for as long as
  // the resources hold it.
  ad.imageTexture =
      paintedOnce("HouseAds/DefaultPicture", [] { return paintDefaultPicture(featuredApp()); })->texture;
  return ad;
}

}  // namespace dogsim
