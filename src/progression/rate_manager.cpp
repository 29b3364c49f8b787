/*
 * Leads the player to the platform's review flow, by itself or on demand. Update and OnSceneLoaded
 * call TryLaunchReview until the stored rated flag is set, while ManualRate ignores that flag.
 * Both ways share _isLaunching, so one flow runs at a time, and both get what they launch with
 * from RequestReviewInfo through _reviewInfo. Start fetches it ahead, and played time is stored on
 * pause, on quit and after an automatic launch.
 */
#include "progression/rate_manager.h"

#include <string>

#include "core/player_prefs_key.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/url_opener.h"
#include "platform/storage/player_prefs.h"

namespace dogsim {

Ref<RateManager> RateManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { RateManager::Instance.reset(); }};

ReviewService* Reviews() { return Engine::current().findModule<ReviewService>(); }

std::string ErrorName(ReviewErrorCode code) { return std::string(reviewErrorName(code)); }

}  // namespace

void RateManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  SceneManager::DontDestroyOnLoad(gameObject());
}

void RateManager::Start() {
  // A duplicate turned away in Awake must not subscribe or request a review.
  if (Instance.get() != this) return;
  sceneLoaded_ = Engine::current().scenes().sceneLoaded.add([this](Scene& scene) { OnSceneLoaded(scene); });
  PrewarmReviewInfo();
}

void RateManager::OnDestroy() {
  // The handler holds a raw this, so it must go with the object; 0 means Start never subscribed.
  if (sceneLoaded_ != 0) Engine::current().scenes().sceneLoaded.remove(sceneLoaded_);
  if (Instance.get() == this) Instance.reset();
}

void RateManager::Update() {
  if (HasRated()) return;
  _sessionPlayTime += Time::unscaledDeltaTime();
  // Stored and unstored seconds count together: 250 stored and 50 in this session reach the 300
  // threshold.
  if (PlayerPrefs::getFloat(PREF_TOTAL_PLAY_SECONDS, 0.0f) + _sessionPlayTime >= PLAY_TIME_THRESHOLD) {
    TryLaunchReview();
  }
}

void RateManager::OnApplicationPause(bool paused) {
  if (paused) FlushPlayTime();
}

void RateManager::OnApplicationQuit() { FlushPlayTime(); }

void RateManager::OnSceneLoaded(const Scene& scene) {
  if (!HasRated() && scene.name() == "GameScene" && !PlayerPrefsKey::_previousScene.empty()) {
    TryLaunchReview();
  }
}

bool RateManager::HasRated() { return PlayerPrefs::getInt(PREF_HAS_RATED, 0) == 1; }

void RateManager::MarkAsRated() {
  PlayerPrefs::setInt(PREF_HAS_RATED, 1);
  PlayerPrefs::save();
}

void RateManager::FlushPlayTime() {
  PlayerPrefs::setFloat(PREF_TOTAL_PLAY_SECONDS,
                        PlayerPrefs::getFloat(PREF_TOTAL_PLAY_SECONDS, 0.0f) + _sessionPlayTime);
  // Zeroed because these seconds are now in the stored total; a quit right after a pause adds only
  // what came since.
  _sessionPlayTime = 0.0f;
}

void RateManager::PrewarmReviewInfo() {
  if (!HasRated()) startRoutine(RequestReviewInfo());
}

// Leaves its result in _reviewInfo: an error empties it, a missing service leaves it as it was.
Routine RateManager::RequestReviewInfo() {
  ReviewService* reviews = Reviews();
  if (reviews == nullptr) co_return;
  const ReviewFlowRequest request = co_await reviews->requestReviewFlow();
  if (request.error != ReviewErrorCode::NoError) {
    Log::warning("[RateManager] RequestReviewFlow error: " + ErrorName(request.error));
    _reviewInfo.reset();
    co_return;
  }
  _reviewInfo = request.info;
}

void RateManager::TryLaunchReview() {
  if (HasRated() || _isLaunching) return;
  _isLaunching = true;
  startRoutine(LaunchReview());
}

Routine RateManager::LaunchReview() {
  if (!_reviewInfo) co_await RequestReviewInfo();
  ReviewService* reviews = Reviews();
  if (_reviewInfo && reviews != nullptr) {
    const ReviewFlowLaunch launch = co_await reviews->launchReviewFlow(*_reviewInfo);
    // An info serves one launch; the next must request its own.
    _reviewInfo.reset();
    if (launch.error != ReviewErrorCode::NoError) {
      Log::warning("[RateManager] LaunchReviewFlow error: " + ErrorName(launch.error));
    }
  }
  // Reached on every outcome, errors included; without the flag Update could launch again on the
  // next frame.
  MarkAsRated();
  FlushPlayTime();
  _isLaunching = false;
}

void RateManager::ManualRate() {
  if (_isLaunching) return;
  _isLaunching = true;
  startRoutine(LaunchManualReview());
}

Routine RateManager::LaunchManualReview() {
  // Drops the prewarmed info, so a failed request cannot pass for a fresh one below.
  _reviewInfo.reset();
  co_await RequestReviewInfo();
  ReviewService* reviews = Reviews();
  if (_reviewInfo && reviews != nullptr) {
    const ReviewFlowLaunch launch = co_await reviews->launchReviewFlow(*_reviewInfo);
    _reviewInfo.reset();
    if (launch.error != ReviewErrorCode::NoError) {
      Log::warning("[RateManager] ManualRate LaunchReviewFlow error: " + ErrorName(launch.error));
      OpenStorePage();
    }
  } else {
    OpenStorePage();
  }
  _isLaunching = false;
}

void RateManager::OpenStorePage() { UrlOpener::OpenURL("market://details?id=" + Application::identifier()); }

}  // namespace dogsim
