/*
 * Passes game events on to the analytics client and drops them until that client has reported
 * success. Awake claims the single instance and listens for coin changes; Start then asks the
 * client to initialise, and the answer sets the flag that readyClient tests for the forwarding
 * methods. Coin, map and level events are assembled here and leave through those same methods. A
 * design event about a full-screen ad is followed by a second one carrying a running count.
 */
#include "services/analytics/analytics_manager.h"

#include <cstdint>
#include <cstdlib>

#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/analytics_client.h"

namespace dogsim {

Ref<AnalyticsManager> AnalyticsManager::Instance;

namespace {

// An Instance left over from an earlier run would make Awake destroy the new manager as a
// duplicate.
const RunStaticsRegistrar kResetInstance{[] { AnalyticsManager::Instance.reset(); }};

// Bytes of 0x80 and above match nothing here, so a non-ASCII character is never kept.
bool isKeptCharacter(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return std::string_view(" !()-.?_").find(static_cast<char>(c)) != std::string_view::npos;
}

/// Bytes of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  // 0xF8 and above miss the four-byte test and count as one stray byte here.
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// "ShowAds:Rewarded:Done" gives "Rewarded", "ShowAds:Rewarded" gives the same, and a name without
// a colon gives an empty string.
std::string secondPart(std::string_view eventName) {
  std::size_t first = eventName.find(':');
  if (first == std::string_view::npos) return "";
  std::string_view rest = eventName.substr(first + 1);
  return std::string(rest.substr(0, rest.find(':')));
}

}  // namespace

void AnalyticsManager::Awake() {
  // A duplicate leaves before subscribing, so its handles stay 0 and its OnDestroy has nothing to
  // remove.
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  SceneManager::DontDestroyOnLoad(gameObject());
  // The handler holds a bare `this`, so OnDestroy has to remove it.
  coinFlowSubscription_ =
      PlayerPrefsKey::OnCoinFlow.add([this](int coins, std::string_view itemType, std::string_view itemId) {
        TrackCoins(coins, itemType, itemId);
      });
}

void AnalyticsManager::Start() {
  if (Instance.get() != this) return;
  AnalyticsClient* analytics = client();
  if (analytics == nullptr) {
    Log::warning("Analytics: no analytics client in this run; events are not sent");
    return;
  }
  analytics->setAdvertisingIdTracking(false);
  initSubscription_ = analytics->initialized.add([self = Ref<AnalyticsManager>(this)](bool success) {
    if (AnalyticsManager* manager = self.get()) manager->OnInitialization(success);
  });
  // Called after subscribing, so an answer raised during this very call still reaches
  // OnInitialization.
  analytics->initialize();
}

void AnalyticsManager::OnDestroy() {
  if (coinFlowSubscription_ != 0) PlayerPrefsKey::OnCoinFlow.remove(coinFlowSubscription_);
  if (initSubscription_ != 0) {
    if (AnalyticsClient* analytics = client()) analytics->initialized.remove(initSubscription_);
    initSubscription_ = 0;
  }
  // A duplicate being destroyed must leave the live manager's reference in place.
  if (Instance.get() == this) Instance.reset();
}

void AnalyticsManager::OnInitialization(bool success) {
  // Only the first answer counts; unsubscribing keeps a later one from sending StartGame again.
  if (AnalyticsClient* analytics = client()) analytics->initialized.remove(initSubscription_);
  initSubscription_ = 0;
  // Must be set before StartGame is tracked, since readyClient would otherwise drop that event.
  isInitialized = success;
  if (!success) {
    Log::error("Initialization failed!");
    return;
  }
  Log::info("Initialization completed!");
  TrackEventDesign("StartGame", -1);
}

AnalyticsClient* AnalyticsManager::client() const {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? engine->findModule<AnalyticsClient>() : nullptr;
}

AnalyticsClient* AnalyticsManager::readyClient() const { return isInitialized ? client() : nullptr; }

void AnalyticsManager::TrackEventDesign(std::string_view eventName, int eventValue) {
  AnalyticsClient* analytics = readyClient();
  if (analytics == nullptr) return;
  if (eventValue == -1) {
    analytics->designEvent(eventName);
  } else {
    analytics->designEvent(eventName, eventValue);
  }
  // Reached only after the event was handed to the client, so dropped ads are not counted.
  CountFullscreenAd(eventName);
}

void AnalyticsManager::CountFullscreenAd(std::string_view eventName) {
  if (eventName.find("ShowAds") == std::string_view::npos ||
      eventName.find("Banner") != std::string_view::npos) {
    return;
  }
  // If this makes the count 5, "ShowAds:Rewarded:Done" yields the id "ShowAdsCount:Rewarded:5".
  ++PlayerPrefsKey::ShowAdsCount;
  std::string id =
      "ShowAdsCount:" + secondPart(eventName) + ":" + std::to_string(PlayerPrefsKey::ShowAdsCount);
  // The cast through an integer cuts to whole seconds: 93.7 becomes 93.
  auto secondsSinceStart = static_cast<double>(static_cast<std::int64_t>(Time::realtimeSinceStartup()));
  // Goes straight to the client: the id itself contains "ShowAds", so TrackEventDesign would count
  // it again without end. The caller has already found the client to be non-null.
  client()->designEvent(id, secondsSinceStart);
}

void AnalyticsManager::TrackEventProgression(ProgressionStatus progressionState,
                                             std::string_view progression01, std::string_view progression02,
                                             std::string_view progression03, int score) {
  if (AnalyticsClient* analytics = readyClient()) {
    analytics->progressionEvent(progressionState, progression01, progression02, progression03, score);
  }
}

void AnalyticsManager::TrackEventProgression(ProgressionStatus progressionState,
                                             std::string_view progression01, std::string_view progression02,
                                             int score) {
  if (AnalyticsClient* analytics = readyClient()) {
    analytics->progressionEvent(progressionState, progression01, progression02, std::nullopt, score);
  }
}

void AnalyticsManager::TrackEventResource(ResourceFlow flowType, std::string_view currency, float amount,
                                          std::string_view itemType, std::string_view itemId) {
  if (AnalyticsClient* analytics = readyClient()) {
    analytics->resourceEvent(flowType, currency, amount, itemType, itemId);
  }
}

void AnalyticsManager::TrackEventAds(AdAction adAction, AdEventType adType, std::string_view sdkName,
                                     std::string_view description) {
  if (AnalyticsClient* analytics = readyClient()) analytics->adEvent(adAction, adType, sdkName, description);
}

void AnalyticsManager::TrackCoins(int amount, std::string_view itemType, std::string_view itemId) {
  if (amount == 0 || !isInitialized || itemType.empty()) return;
  ResourceFlow flow = amount > 0 ? ResourceFlow::Source : ResourceFlow::Sink;
  // Widened before taking the absolute value, because the lowest int has no positive counterpart.
  // An amount of -250 is sent as a Sink of 250.
  auto magnitude = static_cast<float>(std::llabs(static_cast<long long>(amount)));
  TrackEventResource(flow, CurrencyCoins, magnitude, itemType, SanitizePart(itemId, 16));
}

void AnalyticsManager::TrackMapEnter(std::string_view sceneName) {
  std::string map = SanitizePart(sceneName, 32);
  TrackEventDesign("Map:Enter:" + map, -1);
  if (!isInitialized) return;
  // Without a Player instance the level comes from PlayerPrefsKey instead.
  const Player* dog = Player::Instance.get();
  TrackEventProgression(ProgressionStatus::Start, "Map", map,
                        dog != nullptr ? dog->CurrentLevel : PlayerPrefsKey::PlayerLevel());
}

void AnalyticsManager::TrackLevelUp(int newLevel) {
  TrackEventDesign("Growth:LevelUp", newLevel);
  if (!isInitialized) return;
  // Level 7 completes "Level" / "Lv7" with score 7.
  TrackEventProgression(ProgressionStatus::Complete, "Level", "Lv" + std::to_string(newLevel), newLevel);
}

std::string AnalyticsManager::SanitizePart(std::string_view value, int maxLen) {
  std::string out;
  for (std::size_t i = 0; i < value.size();) {
    auto c = static_cast<unsigned char>(value[i]);
    out += isKeptCharacter(c) ? static_cast<char>(c) : '_';
    // Steps over a whole UTF-8 sequence, so "Café" becomes "Caf_" with one underscore for the
    // two-byte letter. The minimum stops a sequence cut off at the end from running past the text.
    i += std::min(sequenceLength(c), value.size() - i);
  }
  // A negative length cast to size_t would turn huge and disable the cut below.
  if (maxLen < 0) {
    Log::warning("Analytics: SanitizePart length " + std::to_string(maxLen) + " is negative; using 0");
    maxLen = 0;
  }
  if (out.size() > static_cast<std::size_t>(maxLen)) out.resize(static_cast<std::size_t>(maxLen));
  // The fallback is not cut: an empty value with maxLen 3 still returns all of "Unknown".
  return out.empty() ? "Unknown" : out;
}

}  // namespace dogsim
