#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "services/houseads/ad_data.h"

namespace dogsim {

class HouseAdServerSettings;
class HttpClient;
struct HttpRequest;

/// The house-ad client, alive for the whole run. At `Initialize` it shows
/// what it cached last time (or the scene's default records), then fetches
/// one full-screen and one banner record from the maker's server with their
/// pictures, skips records that advertise this game itself, hands each new
/// record to the views through a notice and caches it for the next run. It
/// also reports clicks. Without a server address it stays on the cached or
/// default records. Only server paths that stay on the server are fetched,
/// and pictures are decoded within size limits.
class VaskAdManager : public Behaviour {
 public:
  static Ref<VaskAdManager> Instance;

  /// Records of a kind that advertise this game are asked for again this
  /// many times in a run; the next one is taken.
  static constexpr int SELF_AD_MAX_REJECTS = 4;
  /// An empty answer is asked for again, after a pause, at most this often
  /// per request.
  static constexpr int EMPTY_ANSWER_MAX_REPEATS = 3;
  static constexpr float EMPTY_ANSWER_REPEAT_DELAY = 2.0f;
  static constexpr std::size_t RECORD_MAX_BYTES = std::size_t{64} * 1024;
  static constexpr std::size_t PICTURE_MAX_BYTES = std::size_t{4} * 1024 * 1024;
  static constexpr int PICTURE_MAX_SIDE = 2048;

  // Set by the scene.
  bool isChild = false;
  AdData defaultFullscreenAd;
  AdData defaultBannerAd;

  std::optional<AdData> cachedFullscreenAd;
  std::optional<AdData> cachedBannerAd;
  Event<> OnFullscreenAdInit;
  Event<> OnBannerAdInit;
  Event<const std::string&> OnAdFailed;
  std::optional<AdData> fullscreenAd;
  std::optional<AdData> bannerAd;
  int LoadBannerNum = 0;
  int LoadFullscreenNum = 0;

  void Awake() override;
  void OnDestroy() override;

  /// Called once by the house-ad views after they subscribed to the notices.
  void Initialize();
  /// Reports a click on the ad with this id (decimal text above 0) in the
  /// background; any other id sends nothing.
  void SendAdClick(std::string_view adId);

 private:
  Routine RequestAd(AdType type, int emptyAnswers);
  Routine DownloadPictures(AdData& ad);
  Routine DownloadPicture(std::string path, std::shared_ptr<Texture2D>& into);
  Routine TrackClick(std::string url);
  void RepeatRequest(AdType type, int emptyAnswers);
  Routine RepeatAfterPause(AdType type, int emptyAnswers);
  void ReportFailure(AdType type, const std::string& error);
  void MakeCurrent(AdType type, const AdData& ad);

  std::optional<AdData> LoadAdFromLocal(AdType type) const;
  void SaveAdToLocal(AdType type, const AdData& ad) const;

  bool IsSelfAd(const AdData& ad) const;
  std::optional<AdData>& Current(AdType type);
  int& LoadCounter(AdType type);
  HttpRequest ServerRequest(std::string url, std::size_t maxBytes) const;
  std::string RecordUrl(AdType type) const;
  HttpClient* Http() const;
  const HouseAdServerSettings* Server() const;
};

}  // namespace dogsim
