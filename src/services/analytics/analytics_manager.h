#pragma once

#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/services/analytics_vocabulary.h"

namespace dogsim {

class AnalyticsClient;

/// The game's single front for the analytics client: starts it, remembers
/// whether it initialised, and forwards events only after a successful
/// initialisation (earlier events are dropped, not queued). It also builds
/// the events of a run's start, map entries, level-ups, coin flows and the
/// running count of full-screen ads. Lives for the whole run.
class AnalyticsManager : public Behaviour {
 public:
  static Ref<AnalyticsManager> Instance;
  static constexpr const char* CurrencyCoins = "Coins";

  bool isInitialized = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// eventValue -1 sends the event without a number.
  void TrackEventDesign(std::string_view eventName, int eventValue);
  void TrackEventProgression(ProgressionStatus progressionState, std::string_view progression01,
                             std::string_view progression02, std::string_view progression03, int score);
  void TrackEventProgression(ProgressionStatus progressionState, std::string_view progression01,
                             std::string_view progression02, int score);
  void TrackEventResource(ResourceFlow flowType, std::string_view currency, float amount,
                          std::string_view itemType, std::string_view itemId);
  void TrackEventAds(AdAction adAction, AdEventType adType, std::string_view sdkName,
                     std::string_view description);

  /// A coin change of the coin store: income is a source, spending a sink.
  void TrackCoins(int amount, std::string_view itemType, std::string_view itemId);
  void TrackMapEnter(std::string_view sceneName);
  void TrackLevelUp(int newLevel);

  /// Keeps ASCII letters, digits and " !()-._?"; every other character
  /// becomes "_"; cut to maxLen characters; "Unknown" when empty.
  static std::string SanitizePart(std::string_view value, int maxLen);

 private:
  void OnInitialization(bool success);
  void CountFullscreenAd(std::string_view eventName);
  AnalyticsClient* client() const;
  /// The client, only once it has initialised.
  AnalyticsClient* readyClient() const;

  Event<bool>::Handle initSubscription_ = 0;
  Event<int, std::string_view, std::string_view>::Handle coinFlowSubscription_ = 0;
};

}  // namespace dogsim
