#pragma once

#include <optional>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/services/review_service.h"

namespace dogsim {

class Scene;

/// Asks once for a store rating: after five minutes of play or on coming
/// home from a map through a portal, whichever is first; the rate button
/// asks on demand and falls back to the store page. One for the whole run.
class RateManager : public Behaviour {
 public:
  static Ref<RateManager> Instance;

  static constexpr const char* PREF_HAS_RATED = "Rate_HasShown";
  static constexpr const char* PREF_TOTAL_PLAY_SECONDS = "Rate_TotalPlaySeconds";
  static constexpr float PLAY_TIME_THRESHOLD = 300.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void TryLaunchReview();
  void ManualRate();
  static bool HasRated();
  static void MarkAsRated();
  void FlushPlayTime();
  void PrewarmReviewInfo();

 private:
  Routine RequestReviewInfo();
  Routine LaunchReview();
  Routine LaunchManualReview();
  void OnSceneLoaded(const Scene& scene);
  static void OpenStorePage();

  float _sessionPlayTime = 0.0f;
  bool _isLaunching = false;
  std::optional<ReviewInfo> _reviewInfo;
  Event<Scene&>::Handle sceneLoaded_ = 0;
};

}  // namespace dogsim
