#pragma once

#include <array>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/event_subscriptions.h"
#include "platform/engine/ref.h"

namespace dogsim {

struct AchievementEntry {
  int id;
  std::string_view name;
  std::string_view description;
  int targetValue;
  int coinReward;
  std::string_view trackingKey;
};

/// Nine permanent achievements on lifetime counters kept in the store: an
/// achievement becomes ready when its counter reaches the target and pays
/// once when claimed (single, or doubled after a rewarded video). One
/// manager for the whole run, on the object "AchievementManager".
class AchievementManager : public Behaviour {
 public:
  static Ref<AchievementManager> Instance;
  static const std::array<AchievementEntry, 9> Achievements;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AddProgress(std::string_view trackingKey, int amount);
  void CheckAchievements(std::string_view trackingKey, int currentValue);
  static bool IsAchievementClaimed(int id);
  static bool IsAchievementReady(int id);
  static int GetProgress(std::string_view trackingKey);
  void ClaimAchievement(int id);
  /// With a rewarded video ready, pays twice the coins and experience once
  /// the reward is earned; a video closed without it pays the single reward.
  void ClaimAchievementDouble(int id);
  bool HasUnclaimedAchievements() const;
  int GetClaimedCount() const;

  void OnLevelUp(int level);

 private:
  static const AchievementEntry* Find(int id);
  static bool Claimable(int id);
  void PayClaim(const AchievementEntry& entry, int coins, int exp, bool doubled);
  void Subscribe();

  EventSubscriptions subscriptions_;
};

}  // namespace dogsim
