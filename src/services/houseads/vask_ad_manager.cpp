/*
 * Keeps one current record for each of the two ad kinds and replaces it as better sources arrive:
 * the scene's default, last run's cache, then the server's answer. Each change stores the record
 * first and then raises that kind's notice, so listeners read the record from this object.
 * Requests run as routines, independently per kind, and a failed one leaves the current record in
 * place. Server and HTTP client are looked up on use; the entry points check both before starting
 * a routine, and the routines rely on that.
 */
#include "services/houseads/vask_ad_manager.h"

#include <array>
#include <charconv>
#include <climits>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/media/png_codec.h"
#include "platform/net/http_client.h"
#include "platform/services/house_ad_server_settings.h"
#include "platform/storage/data_folder.h"
#include "services/houseads/house_ad_address.h"

namespace dogsim {

// Set by the first `Awake` and cleared when that object is destroyed or by the registrar's reset.
Ref<VaskAdManager> VaskAdManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { VaskAdManager::Instance.reset(); }};

struct CacheFiles {
  const char* record;
  const char* icon;
  const char* image;
};
// Indexed by AdType.
constexpr std::array<CacheFiles, 2> kCacheFiles{{
    {"ad_full.json", "ad_full_icon.png", "ad_full_image.png"},
    {"ad_banner.json", "ad_banner_icon.png", "ad_banner_image.png"},
}};
// Banner must have the value 1 to match the last row; adding a row or renumbering Banner then
// stops the build instead of mixing up the files.
static_assert(static_cast<std::size_t>(AdType::Banner) + 1 == kCacheFiles.size());

const CacheFiles& filesOf(AdType type) { return kCacheFiles[static_cast<std::size_t>(type)]; }

PngLimits pictureLimits() {
  PngLimits limits;
  limits.maxWidth = VaskAdManager::PICTURE_MAX_SIDE;
  limits.maxHeight = VaskAdManager::PICTURE_MAX_SIDE;
  return limits;
}

// A missing file and one that cannot be decoded within the limits both give null, so a record can
// load without its pictures.
std::shared_ptr<Texture2D> readCachedPicture(const DataFolder& folder, const char* name) {
  if (!folder.exists(name)) return nullptr;
  std::optional<Texture2D> picture = PngCodec::readFile(folder.pathOf(name), pictureLimits());
  return picture ? std::make_shared<Texture2D>(std::move(*picture)) : nullptr;
}

// Returns the error text, empty when nothing went wrong, which lets the caller chain several
// writes.
std::string writePicture(const DataFolder& folder, const char* name,
                         const std::shared_ptr<Texture2D>& picture) {
  if (!picture) return {};
  std::vector<std::uint8_t> png = PngCodec::encode(*picture);
  if (png.empty()) return std::string("cannot encode the picture for ") + name;
  FileOutcome written = folder.write(name, png);
  return written.ok ? std::string() : written.error;
}

/// The id as canonical decimal text when it is a whole number above 0.
std::optional<std::string> clickId(std::string_view adId) {
  // "007" becomes "7". "12x" is refused because parsing stops before the end, and "99999999999"
  // because it overflows a 32-bit int. Only digits therefore reach the click URL.
  int value = 0;
  auto [end, ec] = std::from_chars(adId.data(), adId.data() + adId.size(), value);
  const bool digitsOnly = !adId.empty() && adId.front() != '-' && adId.front() != '+';
  if (!digitsOnly || ec != std::errc{} || end != adId.data() + adId.size() || value <= 0) return std::nullopt;
  return std::to_string(value);
}

}  // namespace

void VaskAdManager::Awake() {
  // A second copy, for instance from a scene loaded again, removes itself and leaves the first in
  // charge.
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  SceneManager::DontDestroyOnLoad(gameObject());
}

void VaskAdManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the surviving object.
  if (Instance.get() == this) Instance.reset();
}

// Raises both notices at once from local data, before any request starts, so listeners have
// something to show while the server answers or when there is none.
void VaskAdManager::Initialize() {
  cachedFullscreenAd = LoadAdFromLocal(AdType::Fullscreen);
  cachedBannerAd = LoadAdFromLocal(AdType::Banner);
  // Both records are set before either notice goes out, and neither is empty afterwards, since the
  // defaults are plain values.
  fullscreenAd = cachedFullscreenAd ? *cachedFullscreenAd : defaultFullscreenAd;
  bannerAd = cachedBannerAd ? *cachedBannerAd : defaultBannerAd;
  OnFullscreenAdInit.raise();
  OnBannerAdInit.raise();
  if (Server() == nullptr || Http() == nullptr) {
    Log::info("House ads: no house-ad server in this run; the cached or default records stay");
    return;
  }
  startRoutine(RequestAd(AdType::Fullscreen, 0));
  startRoutine(RequestAd(AdType::Banner, 0));
}

// Handles one answer for one kind. `emptyAnswers` is the number of empty answers so far in this
// chain and is handed on to each follow-up request.
Routine VaskAdManager::RequestAd(AdType type, int emptyAnswers) {
  HttpResponse answer = co_await Http()->send(ServerRequest(RecordUrl(type), RECORD_MAX_BYTES));
  if (!answer.ok) {
    ReportFailure(type, answer.error);
    co_return;
  }
  if (answer.body.empty()) {
    RepeatRequest(type, emptyAnswers + 1);
    co_return;
  }
  std::string error;
  std::optional<AdData> ad = AdData::Parse(answer.text(), &error);
  if (!ad) {
    Log::error("Vask AdData Json Parse Error: " + error);
    co_return;
  }
  // Counts each parsed record, self ad or not. Four self ads bring it to 4 and are each asked for
  // again; a fifth makes it 5 and is taken, so the chain ends even if the server offers nothing
  // else.
  int& counter = LoadCounter(type);
  ++counter;
  if (counter <= SELF_AD_MAX_REJECTS && IsSelfAd(*ad)) {
    Log::info("House ads: the " + std::string(AdTypeName(type)) +
              " record advertises this game; asking again");
    startRoutine(RequestAd(type, emptyAnswers));
    co_return;
  }
  // The downloads fill `ad` by reference, so they must finish before the record is copied and
  // announced. A failed picture does not hold the record back.
  co_await DownloadPictures(*ad);
  MakeCurrent(type, *ad);
}

void VaskAdManager::RepeatRequest(AdType type, int emptyAnswers) {
  // Empty answers arrive here as 1, 2 and 3 and are each repeated; the fourth gives 4 and ends the
  // chain, after four requests in all.
  if (emptyAnswers > EMPTY_ANSWER_MAX_REPEATS) {
    Log::warning("House ads: the server keeps answering the " + std::string(AdTypeName(type)) +
                 " request empty; not asking again this run");
    return;
  }
  startRoutine(RepeatAfterPause(type, emptyAnswers));
}

Routine VaskAdManager::RepeatAfterPause(AdType type, int emptyAnswers) {
  co_await WaitForSecondsRealtime(EMPTY_ANSWER_REPEAT_DELAY);
  startRoutine(RequestAd(type, emptyAnswers));
}

// Only a failed request reaches the `OnAdFailed` listeners; unreadable records and repeated empty
// answers are just logged.
void VaskAdManager::ReportFailure(AdType type, const std::string& error) {
  const std::string message = "Failed to load " + std::string(AdTypeName(type)) + " ad: " + error;
  Log::warning(message);
  if (!OnAdFailed.empty()) OnAdFailed.raise(message);
}

void VaskAdManager::MakeCurrent(AdType type, const AdData& ad) {
  // The record is stored before the notice because listeners read it back from here. Saving comes
  // last, so a disk error cannot keep the ad from the views.
  Current(type) = ad;
  (type == AdType::Fullscreen ? OnFullscreenAdInit : OnBannerAdInit).raise();
  SaveAdToLocal(type, ad);
}

Routine VaskAdManager::DownloadPictures(AdData& ad) {
  if (!ad.icon_url.empty()) co_await DownloadPicture(ad.icon_url, ad.iconTexture);
  // The half-size picture is used only when there is no full one, the same preference by which the
  // full-screen template is chosen.
  const std::string& picture = !ad.image_url.empty() ? ad.image_url : ad.image_half_url;
  if (!picture.empty()) co_await DownloadPicture(picture, ad.imageTexture);
}

// `path` is a copy held by the routine itself, while `into` refers to the record of the awaiting
// caller, which must outlive the download. On failure `into` stays untouched.
Routine VaskAdManager::DownloadPicture(std::string path, std::shared_ptr<Texture2D>& into) {
  std::optional<std::string> url = HouseAdAddress::Join(Server()->baseUrl(), path);
  if (!url) {
    Log::warning("Failed to download texture from: " + path + " error: " + HouseAdAddress::RefusalOf(path));
    co_return;
  }
  PictureDownload download =
      co_await Http()->downloadPicture(ServerRequest(*url, PICTURE_MAX_BYTES), pictureLimits());
  if (!download.ok) {
    Log::warning("Failed to download texture from: " + *url + " error: " + download.error);
    co_return;
  }
  into = download.picture;
}

void VaskAdManager::SendAdClick(std::string_view adId) {
  std::optional<std::string> id = clickId(adId);
  if (!id) return;
  if (Server() == nullptr || Http() == nullptr) {
    Log::warning("Failed to track ad click: no house-ad server in this run");
    return;
  }
  // The click runs on its own, so `TrackClick` takes the URL by value; it outlives this call.
  startRoutine(TrackClick(Server()->baseUrl() + "/api/ad/" + *id + "/click"));
}

Routine VaskAdManager::TrackClick(std::string url) {
  HttpRequest request = ServerRequest(std::move(url), RECORD_MAX_BYTES);
  request.method = HttpMethod::Post;
  request.headers = {{"accept", "application/json"}};
  HttpResponse answer = co_await Http()->send(request);
  if (answer.ok) {
    Log::info("Ad click tracked successfully.");
  } else {
    Log::warning("Failed to track ad click: " + answer.error);
  }
}

std::optional<AdData> VaskAdManager::LoadAdFromLocal(AdType type) const {
  const CacheFiles& files = filesOf(type);
  const DataFolder folder = DataFolder::current();
  // No record file is the normal state of a first run and is not logged as an error.
  if (!folder.exists(files.record)) return std::nullopt;
  FileContents contents = folder.read(files.record, RECORD_MAX_BYTES);
  // Starts with the read error; if reading succeeds, a parse failure supplies its own text, so the
  // log names the step that failed.
  std::string error = contents.error;
  std::optional<AdData> ad = contents.ok ? AdData::Parse(contents.text(), &error) : std::nullopt;
  if (!ad) {
    Log::error("LoadAdFromLocal Error: " + error);
    return std::nullopt;
  }
  ad->iconTexture = readCachedPicture(folder, files.icon);
  ad->imageTexture = readCachedPicture(folder, files.image);
  return ad;
}

void VaskAdManager::SaveAdToLocal(AdType type, const AdData& ad) const {
  const CacheFiles& files = filesOf(type);
  const DataFolder folder = DataFolder::current();
  // Writes the record, then the icon, then the image. The first error skips the remaining writes,
  // so at most one error is logged.
  FileOutcome record = folder.writeText(files.record, ad.ToJson());
  std::string error = record.ok ? std::string() : record.error;
  if (error.empty()) error = writePicture(folder, files.icon, ad.iconTexture);
  if (error.empty()) error = writePicture(folder, files.image, ad.imageTexture);
  if (!error.empty()) Log::error("SaveAdToLocal Error: " + error);
}

bool VaskAdManager::IsSelfAd(const AdData& ad) const {
  const std::string& ownId = Engine::current().options().applicationId;
  // The empty check matters: an empty id is found in any string, which would turn every record
  // into a self ad.
  return !ownId.empty() && ad.link_url.find(ownId) != std::string::npos;
}

std::optional<AdData>& VaskAdManager::Current(AdType type) {
  return type == AdType::Fullscreen ? fullscreenAd : bannerAd;
}

int& VaskAdManager::LoadCounter(AdType type) {
  return type == AdType::Fullscreen ? LoadFullscreenNum : LoadBannerNum;
}

// Needs a non-null `Server()`; callers get here only after `Initialize` or `SendAdClick` has
// checked it.
HttpRequest VaskAdManager::ServerRequest(std::string url, std::size_t maxBytes) const {
  HttpRequest request;
  request.url = std::move(url);
  request.maxBodyBytes = maxBytes;
  request.connectTimeoutMs = Server()->connectTimeoutMs;
  request.totalTimeoutMs = Server()->totalTimeoutMs;
  return request;
}

std::string VaskAdManager::RecordUrl(AdType type) const {
  const char* path = type == AdType::Fullscreen ? "/api/ad/fullscreen" : "/api/ad/banner";
  return Server()->baseUrl() + path + (isChild ? "?for_kids=true" : "");
}

// Tolerates a missing engine as well as a missing module; both give null, which callers treat as a
// run without a server.
HttpClient* VaskAdManager::Http() const {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? engine->findModule<HttpClient>() : nullptr;
}

const HouseAdServerSettings* VaskAdManager::Server() const {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? engine->findModule<HouseAdServerSettings>() : nullptr;
}

}  // namespace dogsim
