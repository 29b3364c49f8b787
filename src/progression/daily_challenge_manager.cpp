/*
 * Draws three challenges from the date, counts game events against them and pays each one on
 * claim. At start the stored set is loaded if it carries today's date and can be read; otherwise a
 * new one is drawn and saved. Events then go through UpdateProgress, which changes the set, stores
 * it and refreshes the panel. Both kinds of claim end in PayClaim, which marks the challenge
 * before paying and then looks for the all-clear bonus.
 */
#include "progression/daily_challenge_manager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "progression/daily_challenge_ui.h"
#include "progression/reward_payout.h"
#include "progression/subtractive_random.h"

namespace dogsim {

Ref<DailyChallengeManager> DailyChallengeManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { DailyChallengeManager::Instance.reset(); }};

constexpr int kKindCount = 6;
constexpr int kNoValue = -1;
// The kinds index the three tables below and are stored as challengeId, so renumbering them would
// change the meaning of saved sets.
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
// The reward depends on the kind alone, not on the tier drawn: driving 100 meters and driving 500
// meters both pay 60.
constexpr std::array<int, kKindCount> BaseRewards{50, 30, 80, 40, 60, 40};

void RefreshPanel() {
  if (DailyChallengeUI* panel = DailyChallengeUI::Instance.get()) panel->RefreshUI();
}

void GrantChallengeCoins(int amount, int challengeId, bool doubled) {
  const bool allClear = challengeId == DailyChallengeManager::kAllClearId;
  RewardPayout::Coins(amount, "Challenge",
                      allClear ? std::string("AllClear") : "Type" + std::to_string(challengeId));
  // The bonus stops here because CheckAllComplete sends its own design event.
  if (allClear) return;
  const std::string prefix = doubled ? "Challenge:ClaimAd:" : "Challenge:Claim:";
  RewardPayout::Design(prefix + std::to_string(challengeId), amount);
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
  // A duplicate turned away in Awake must not load or subscribe, or two managers would count the
  // same event.
  if (Instance.get() != this) return;
  // Loading has to come first. The default entries all have kind 0, so an animal kill counted
  // before it would match one of them and save the blank set over the stored one.
  LoadOrGenerateDailyChallenges();
  Subscribe();
}

void DailyChallengeManager::OnDestroy() {
  // The handlers capture a plain this, so they have to be gone before the object is.
  subscriptions_.clear();
  if (Instance.get() == this) Instance.reset();
}

void DailyChallengeManager::LoadOrGenerateDailyChallenges() {
  const std::string today = Clock::localDate();
  // Any difference counts, so a device date set backwards also brings a new set.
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

// The seed is unique to a date because a day of the year stays below 1000: day 45 of 2025 gives
// 2025045. Each challenge takes two draws, kind and then tier, so changing their order or number
// would change the set a date produces.
ChallengeSet DailyChallengeManager::GenerateFor(int year, int dayOfYear) {
  SubtractiveRandom random(dayOfYear + 1000 * year);
  std::vector<int> pool{0, 1, 2, 3, 4, 5};
  ChallengeSet set;
  for (ChallengeData& challenge : set) {
    const auto position = pool.begin() + random.Below(static_cast<int>(pool.size()));
    const int kind = *position;
    // Removing the drawn kind keeps the three kinds distinct. If the first draw picks position 2,
    // kind 2 leaves the pool, and position 2 then stands for kind 3.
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
  // Runs last because its save call also covers the date and the bonus flag set just above.
  SaveChallenges();
}

void DailyChallengeManager::SaveChallenges() {
  ChallengeSetText::Write(todayChallenges, savedText_);
  PlayerPrefsKey::DC_Data(savedText_);
  PlayerPrefs::save();
}

void DailyChallengeManager::UpdateProgress(int challengeType, int amount) {
  const auto found =
      std::find_if(todayChallenges.begin(), todayChallenges.end(),
                   [&](const ChallengeData& c) { return c.challengeId == challengeType && !c.isClaimed; });
  // A kind that was not drawn today, or is already claimed, ends here without a save.
  if (found == todayChallenges.end()) return;
  // The sum is widened so that a large amount cannot overflow before it is clamped.
  const long long reached = static_cast<long long>(found->currentProgress) + amount;
  // True only for the step that crosses the target. At 4 of 5, adding 3 reaches 7, reports
  // completion and is stored as 5; the next event starts from 5 and reports nothing.
  const bool completesNow = found->currentProgress < found->targetValue && reached >= found->targetValue;
  found->currentProgress =
      static_cast<int>(std::clamp<long long>(reached, 0, static_cast<long long>(found->targetValue)));
  if (completesNow) RewardPayout::Design("Challenge:Complete:" + std::to_string(challengeType), kNoValue);
  SaveChallenges();
  RefreshPanel();
}

bool DailyChallengeManager::Claimable(int index) const {
  if (index < 0 || index >= static_cast<int>(todayChallenges.size())) return false;
  const ChallengeData& challenge = todayChallenges[static_cast<std::size_t>(index)];
  return !challenge.isClaimed && challenge.currentProgress >= challenge.targetValue;
}

void DailyChallengeManager::ClaimReward(int index) {
  if (!Claimable(index)) return;
  const int coins = todayChallenges[static_cast<std::size_t>(index)].coinReward;
  PayClaim(index, coins, RewardPayout::ClaimExperience(coins), false);
}

void DailyChallengeManager::ClaimRewardDouble(int index) {
  if (!Claimable(index)) return;
  const int coins = todayChallenges[static_cast<std::size_t>(index)].coinReward;
  Ref<DailyChallengeManager> self = this;
  // The first callback repeats the claim check, since the single reward may have been claimed or
  // the manager destroyed since the button was pressed. The payment doubles both parts: a reward
  // of 50 coins becomes 100, with twice the experience worked out for 50.
  RewardPayout::ClaimDoubled([self, index] { return self && self->Claimable(index); },
                             [self, index, coins] {
                               self->PayClaim(index, 2 * coins, 2 * RewardPayout::ClaimExperience(coins),
                                              true);
                             },
                             [self, index] { self->ClaimReward(index); });
}

// Expects an index that has just passed Claimable. The claimed mark is saved before anything is
// paid, so a repeated claim finds nothing left to pay.
void DailyChallengeManager::PayClaim(int index, int coins, int exp, bool doubled) {
  ChallengeData& challenge = todayChallenges[static_cast<std::size_t>(index)];
  challenge.isClaimed = true;
  SaveChallenges();
  GrantChallengeCoins(coins, challenge.challengeId, doubled);
  RewardPayout::Experience(exp);
  RefreshPanel();
  // Comes after the mark is set, so the third claim itself triggers the bonus.
  CheckAllComplete();
}

void DailyChallengeManager::CheckAllComplete() {
  if (allCompleteRewardClaimed) return;
  if (!std::all_of(todayChallenges.begin(), todayChallenges.end(),
                   [](const ChallengeData& c) { return c.isClaimed; })) {
    return;
  }
  // As with a single claim, the flag is stored before the payment, which keeps the bonus to one
  // per set.
  allCompleteRewardClaimed = true;
  PlayerPrefsKey::DC_AllComplete(1);
  PlayerPrefs::save();
  GrantChallengeCoins(kAllClearCoins, kAllClearId, false);
  RewardPayout::Design("Challenge:AllClear", kNoValue);
  RewardPayout::Experience(kAllClearExp);
}

std::string DailyChallengeManager::GetChallengeDescription(int index) const {
  if (index < 0 || index >= static_cast<int>(todayChallenges.size())) return {};
  const ChallengeData& challenge = todayChallenges[static_cast<std::size_t>(index)];
  if (challenge.challengeId < 0 || challenge.challengeId >= kKindCount) return {};
  std::string text(ChallengeNames[static_cast<std::size_t>(challenge.challengeId)]);
  const std::size_t placeholder = text.find("{0}");
  // Kind 4 with a target of 200 becomes "Drive 200 Meters". Every name must contain the
  // placeholder, because replace throws when the search finds none.
  return text.replace(placeholder, 3, std::to_string(challenge.targetValue));
}

bool DailyChallengeManager::HasUnclaimedRewards() const {
  return std::any_of(todayChallenges.begin(), todayChallenges.end(), [](const ChallengeData& c) {
    // The test for a positive target keeps the default entries, at 0 of 0, from passing as
    // finished before a set is loaded.
    return !c.isClaimed && c.currentProgress >= c.targetValue && c.targetValue > 0;
  });
}

// Counts claims, not reached targets: a challenge at 5 of 5 that is still unclaimed does not
// count.
int DailyChallengeManager::GetCompletedCount() const {
  return static_cast<int>(std::count_if(todayChallenges.begin(), todayChallenges.end(),
                                        [](const ChallengeData& c) { return c.isClaimed; }));
}

void DailyChallengeManager::Subscribe() {
  subscriptions_.add(GameEvents::OnAnimalKilled, [this] { UpdateProgress(kAnimals, 1); });
  subscriptions_.add(GameEvents::OnBoneCollected, [this] { UpdateProgress(kBones, 1); });
  subscriptions_.add(GameEvents::OnSceneEntered, [this](const std::string&) { UpdateProgress(kMaps, 1); });
  subscriptions_.add(GameEvents::OnCarDestroyed, [this] { UpdateProgress(kCars, 1); });
  subscriptions_.add(GameEvents::OnDriveDistance,
                     [this](float meters) { UpdateProgress(kDrive, static_cast<int>(meters)); });
  subscriptions_.add(GameEvents::OnCareTimeTick, [this] { UpdateProgress(kCare, 1); });
}

}  // namespace dogsim
