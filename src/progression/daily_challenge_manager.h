#pragma once

#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/event_subscriptions.h"
#include "platform/engine/ref.h"
#include "progression/challenge_data.h"

namespace dogsim {

/// The day's three challenges: drawn from the date so that every player
/// gets the same three, counted from the game-wide events, stored after
/// every change, paid on claim (single, or doubled after a rewarded video)
/// with a bonus once all three are claimed. One manager for the whole run,
/// on the object "DailyChallengeManager"; a later one removes itself.
class DailyChallengeManager : public Behaviour {
 public:
  static Ref<DailyChallengeManager> Instance;

  static constexpr const char* KEY_DATE = "DC_Date";
  static constexpr const char* KEY_DATA = "DC_Data";
  static constexpr const char* KEY_ALL_COMPLETE = "DC_AllComplete";
  /// The claim id of the all-clear bonus.
  static constexpr int kAllClearId = 99;
  static constexpr int kAllClearCoins = 100;
  static constexpr int kAllClearExp = 50;

  ChallengeSet todayChallenges{};
  bool allCompleteRewardClaimed = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateProgress(int challengeType, int amount);
  void ClaimReward(int index);
  /// With a rewarded video ready, pays twice the coins and experience once
  /// the reward is earned; a video that closes without it pays the single
  /// reward. Either way a challenge is paid once.
  void ClaimRewardDouble(int index);
  /// The kind's description with the target filled in; empty for an index
  /// outside 0 to 2.
  std::string GetChallengeDescription(int index) const;
  bool HasUnclaimedRewards() const;
  int GetCompletedCount() const;

  /// The day's set for a local date: the same date always gives the same set.
  static ChallengeSet GenerateFor(int year, int dayOfYear);

 private:
  void LoadOrGenerateDailyChallenges();
  void GenerateNewChallenges();
  void SaveChallenges();
  bool Claimable(int index) const;
  void PayClaim(int index, int coins, int exp, bool doubled);
  void CheckAllComplete();
  void Subscribe();

  EventSubscriptions subscriptions_;
  std::string savedText_;
};

}  // namespace dogsim
