#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace dogsim {

struct DayReward;

/// One check-in reward per calendar day on a seven-day ladder: consecutive
/// days climb it, day 7 starts it again, a missed day sends it back to day
/// 1. Lives on the home screen's "DailyCheckInManager" object, one per visit.
class DailyCheckInManager : public Behaviour {
 public:
  static Ref<DailyCheckInManager> Instance;

  static constexpr const char* KEY_CHECKIN_DAY = "CheckIn_CurrentDay";
  static constexpr const char* KEY_LAST_CHECKIN = "CheckIn_LastDate";
  static constexpr const char* KEY_TODAY_CLAIMED = "CheckIn_TodayClaimed";

  /// Raised after every claim.
  Event<> OnCheckInStateChanged;

  int CurrentDay() const { return currentDay_; }
  bool TodayClaimed() const { return todayClaimed_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Works out today's ladder day and whether it was claimed, from the
  /// calendar date of the last claim.
  void RefreshState();
  bool HasUnclaimedReward();
  void ClaimCheckIn();
  /// Pays twice the day's coins once a rewarded video is watched; nothing
  /// changes when it is closed early.
  void ClaimCheckInDouble();
  void SaveState();

 private:
  void ReportMissed(long long gap);
  void GrantReward(const DayReward& reward, bool doubled);
  void MarkClaimed();

  int currentDay_ = 1;
  bool todayClaimed_ = false;
};

}  // namespace dogsim
