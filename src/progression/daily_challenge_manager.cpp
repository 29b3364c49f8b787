#include "progression/daily_challenge_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "progression/subtractive_random.h"
#include "screens/explore_ui.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

Ref<DailyChallengeManager> DailyChallengeManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { DailyChallengeManager::Instance.reset(); }};

constexpr int kKindCount = 6;
constexpr int kNoValue = -1;
constexpr int kAnimals = 0;
constexpr int kBones = 1;
constexpr int kMaps = 2;
constexpr int kCars = 3;
constexpr int kDrive = 4;
constexpr int kCare = 5;

constexpr std::array<std::string_view, kKindCount> ChallengeNames{
    "Defeat {0} Wild Animals", "Collect {0} Bones", "Enter {0} Maps",
    "Destroy {0} Cars",        "Drive {0} Meters",  "Complete {0} Care Actions",
};
constexpr std::array<std::array<int, 3>, kKindCount> TargetTiers{{
    {3, 5, 8},
    {5, 8, 12},
    {2, 3, 4},
    {3, 5, 8},
    {100, 200, 500},
    {3, 5, 8},
}};
constexpr std::array<int, kKindCount> BaseRewards{50, 30, 80, 40, 60, 40};

/// Half the coins, a half going to the even neighbour (15 for 30, 40 for 80).
int ClaimExp(int coins) { return static_cast<int>(std::nearbyint(coins / 2.0)); }

void TrackDesign(const std::string& eventName, int value) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventDesign(eventName, value);
  }
}

void AddExp(int exp) {
  if (exp <= 0) return;
  if (Player* player = Player::Instance.get()) player->AddLevelExp(static_cast<float>(exp));
}

void GrantChallengeCoins(int amount, int challengeId, bool doubled) {
  const std::string itemId = challengeId == DailyChallengeManager::kAllClearId
                                 ? std::string("AllClear")
                                 : "Type" + std::to_string(challengeId);
  if (ExploreUI* hud = ExploreUI::main.get()) {
    hud->AddCoins(amount, "Challenge", itemId);
  } else {
    PlayerPrefsKey::AddGameCoins(amount, "Challenge", itemId);
  }
  if (challengeId == DailyChallengeManager::kAllClearId) return;
  const std::string prefix = doubled ? "Challenge:ClaimAd:" : "Challenge:Claim:";
  TrackDesign(prefix + std::to_string(challengeId), amount);
}

}  // namespace

void DailyChallengeManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  SceneManager::DontDestroyOnLoad(gameObject());
  Instance = this;
}

void DailyChallengeManager::Start() {
  if (Instance.get() != this) return;
  LoadOrGenerateDailyChallenges();
  Subscribe();
}

void DailyChallengeManager::OnDestroy() {
  Unsubscribe();
  if (Instance.get() == this) Instance.reset();
}

void DailyChallengeManager::LoadOrGenerateDailyChallenges() {
  const std::string today = Clock::localDate();
  if (PlayerPrefsKey::DC_Date() != today) {
    GenerateNewChallenges();
    return;
  }
  std::string reason;
  const std::optional<ChallengeSet> stored = ChallengeSetText::Read(PlayerPrefsKey::DC_Data(), &reason);
  if (!stored) {
    Log::warning("DailyChallenge: stored challenges unreadable (" + reason + "), new set for " + today);
    GenerateNewChallenges();
    return;
  }
  todayChallenges = *stored;
  allCompleteRewardClaimed = PlayerPrefsKey::DC_AllComplete() == 1;
}

ChallengeSet DailyChallengeManager::GenerateFor(int year, int dayOfYear) {
  SubtractiveRandom random(dayOfYear + 1000 * year);
  std::vector<int> pool{0, 1, 2, 3, 4, 5};
  ChallengeSet set;
  for (ChallengeData& challenge : set) {
    const auto position = pool.begin() + random.Below(static_cast<int>(pool.size()));
    const int kind = *position;
    pool.erase(position);
    const int tier = random.Below(3);
    const auto slot = static_cast<std::size_t>(kind);
    challenge =
        ChallengeData{kind, TargetTiers[slot][static_cast<std::size_t>(tier)], 0, BaseRewards[slot], false};
  }
  return set;
}

void DailyChallengeManager::GenerateNewChallenges() {
  const DateTime now = Clock::localNow();
  todayChallenges = GenerateFor(now.year, dayOfYear(now));
  allCompleteRewardClaimed = false;
  PlayerPrefsKey::DC_Date(Clock::localDate());
  PlayerPrefsKey::DC_AllComplete(0);
  SaveChallenges();
}

void DailyChallengeManager::SaveChallenges() {
  PlayerPrefsKey::DC_Data(ChallengeSetText::Write(todayChallenges));
  PlayerPrefs::save();
}

void DailyChallengeManager::UpdateProgress(int challengeType, int amount) {
  const auto found =
      std::find_if(todayChallenges.begin(), todayChallenges.end(),
                   [&](const ChallengeData& c) { return c.challengeId == challengeType && !c.isClaimed; });
  if (found == todayChallenges.end()) return;
  const long long reached = static_cast<long long>(found->currentProgress) + amount;
  const bool completesNow = found->currentProgress < found->targetValue && reached >= found->targetValue;
  found->currentProgress =
      static_cast<int>(std::clamp<long long>(reached, 0, static_cast<long long>(found->targetValue)));
  if (completesNow) TrackDesign("Challenge:Complete:" + std::to_string(challengeType), kNoValue);
  SaveChallenges();
}

bool DailyChallengeManager::Claimable(int index) const {
  if (index < 0 || index >= static_cast<int>(todayChallenges.size())) return false;
  const ChallengeData& challenge = todayChallenges[static_cast<std::size_t>(index)];
  return !challenge.isClaimed && challenge.currentProgress >= challenge.targetValue;
}

void DailyChallengeManager::ClaimReward(int index) {
  if (!Claimable(index)) return;
  const int coins = todayChallenges[static_cast<std::size_t>(index)].coinReward;
  PayClaim(index, coins, ClaimExp(coins), false);
}

void DailyChallengeManager::ClaimRewardDouble(int index) {
  if (!Claimable(index)) return;
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr || !ads->IsRewardAdReady()) {
    ClaimReward(index);
    return;
  }
  const int coins = 2 * todayChallenges[static_cast<std::size_t>(index)].coinReward;
  const int exp = 2 * ClaimExp(todayChallenges[static_cast<std::size_t>(index)].coinReward);
  Ref<DailyChallengeManager> self = this;
  // The claimed test on both sides keeps a challenge from being paid twice
  // whichever of the two reports the ad service sends first.
  ads->ShowRewardedAd(
      [self, index, coins, exp] {
        DailyChallengeManager* manager = self.get();
        if (manager != nullptr && manager->Claimable(index)) manager->PayClaim(index, coins, exp, true);
      },
      [self, index] {
        if (DailyChallengeManager* manager = self.get()) manager->ClaimReward(index);
      });
}

void DailyChallengeManager::PayClaim(int index, int coins, int exp, bool doubled) {
  ChallengeData& challenge = todayChallenges[static_cast<std::size_t>(index)];
  challenge.isClaimed = true;
  SaveChallenges();
  GrantChallengeCoins(coins, challenge.challengeId, doubled);
  AddExp(exp);
  CheckAllComplete();
}

void DailyChallengeManager::CheckAllComplete() {
  if (allCompleteRewardClaimed) return;
  if (!std::all_of(todayChallenges.begin(), todayChallenges.end(),
                   [](const ChallengeData& c) { return c.isClaimed; })) {
    return;
  }
  allCompleteRewardClaimed = true;
  PlayerPrefsKey::DC_AllComplete(1);
  PlayerPrefs::save();
  GrantChallengeCoins(kAllClearCoins, kAllClearId, false);
  TrackDesign("Challenge:AllClear", kNoValue);
  AddExp(kAllClearExp);
}

std::string DailyChallengeManager::GetChallengeDescription(int index) const {
  if (index < 0 || index >= static_cast<int>(todayChallenges.size())) return {};
  const ChallengeData& challenge = todayChallenges[static_cast<std::size_t>(index)];
  if (challenge.challengeId < 0 || challenge.challengeId >= kKindCount) return {};
  std::string text(ChallengeNames[static_cast<std::size_t>(challenge.challengeId)]);
  const std::size_t placeholder = text.find("{0}");
  return text.replace(placeholder, 3, std::to_string(challenge.targetValue));
}

bool DailyChallengeManager::HasUnclaimedRewards() const {
  return std::any_of(todayChallenges.begin(), todayChallenges.end(), [](const ChallengeData& c) {
    return !c.isClaimed && c.currentProgress >= c.targetValue && c.targetValue > 0;
  });
}

int DailyChallengeManager::GetCompletedCount() const {
  return static_cast<int>(std::count_if(todayChallenges.begin(), todayChallenges.end(),
                                        [](const ChallengeData& c) { return c.isClaimed; }));
}

void DailyChallengeManager::Subscribe() {
  animalKilled_ = GameEvents::OnAnimalKilled.add([this] { UpdateProgress(kAnimals, 1); });
  boneCollected_ = GameEvents::OnBoneCollected.add([this] { UpdateProgress(kBones, 1); });
  sceneEntered_ = GameEvents::OnSceneEntered.add([this](const std::string&) { UpdateProgress(kMaps, 1); });
  carDestroyed_ = GameEvents::OnCarDestroyed.add([this] { UpdateProgress(kCars, 1); });
  driveDistance_ = GameEvents::OnDriveDistance.add(
      [this](float meters) { UpdateProgress(kDrive, static_cast<int>(meters)); });
  careTimeTick_ = GameEvents::OnCareTimeTick.add([this] { UpdateProgress(kCare, 1); });
}

void DailyChallengeManager::Unsubscribe() {
  if (animalKilled_ == 0) return;
  GameEvents::OnAnimalKilled.remove(animalKilled_);
  GameEvents::OnBoneCollected.remove(boneCollected_);
  GameEvents::OnSceneEntered.remove(sceneEntered_);
  GameEvents::OnCarDestroyed.remove(carDestroyed_);
  GameEvents::OnDriveDistance.remove(driveDistance_);
  GameEvents::OnCareTimeTick.remove(careTimeTick_);
  animalKilled_ = 0;
}

}  // namespace dogsim
