#include "support/house_ads_rig.h"

#include "content/houseads/house_ad_templates.h"
#include "platform/engine/game_object.h"
#include "platform/net/curl_http_client.h"
#include "platform/services/house_ad_server_settings.h"
#include "support/frames_until.h"

namespace dogsim::test {

HouseAdsRig::HouseAdsRig(bool withServer, const std::filesystem::path& dataFolder)
    : dataFolder_(dataFolder.empty() ? folder_.path() : dataFolder) {
  EngineOptions options;
  options.dataFolder = dataFolder_;
  run_ = std::make_unique<TestEngine>(std::move(options));
  Engine& engine = run_->engine();
  engine.installModule<HttpClient>(std::make_unique<CurlHttpClient>());
  if (withServer) {
    auto settings = std::make_unique<HouseAdServerSettings>(server_.baseUrl());
    settings->connectTimeoutMs = 1000;
    settings->totalTimeoutMs = 1500;
    engine.installModule<HouseAdServerSettings>(std::move(settings));
  }
  opener_ = static_cast<RecordingUrlOpener*>(
      &engine.installModule<UrlOpener>(std::make_unique<RecordingUrlOpener>()));
  registerHouseAdTemplates(engine.resources());
}

VaskAdManager& HouseAdsRig::makeClient(bool isChild) {
  auto* client = GameObject::create("VaskAdManager")->addComponent<VaskAdManager>();
  client->isChild = isChild;
  client->defaultFullscreenAd.app_name = "Default full";
  client->defaultBannerAd.app_name = "Default banner";
  return *client;
}

bool HouseAdsRig::until(const std::function<bool()>& condition) { return framesUntil(*run_, condition); }

}  // namespace dogsim::test
