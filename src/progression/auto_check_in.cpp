/*
 * A coroutine started with the behaviour waits out a first delay and, where a pet care manager
 * exists, its welcome-back dialog, then opens the check-in panel if a reward is still unclaimed.
 */
#include "progression/auto_check_in.h"

#include "petcare/pet_care_manager.h"
#include "progression/daily_check_in_manager.h"
#include "progression/daily_check_in_ui.h"

namespace dogsim {

namespace {

bool WelcomeBackShown() {
  const PetCareManager* care = PetCareManager::Instance.get();
  return care != nullptr && care->IsWelcomeBackVisible();
}

}  // namespace

void AutoCheckIn::Start() { startRoutine(OpenWhenFree()); }

Routine AutoCheckIn::OpenWhenFree() {
  co_await WaitForSeconds(kFirstDelay);
  if (PetCareManager::Instance) {
    co_await WaitWhile(WelcomeBackShown);
    co_await WaitForSeconds(kAfterWelcomeBack);
  }
  // Both are looked up after the waits, because either may appear or vanish while the routine
  // sleeps.
  DailyCheckInManager* manager = DailyCheckInManager::Instance.get();
  DailyCheckInUI* panel = DailyCheckInUI::Instance.get();
  if (manager != nullptr && panel != nullptr && manager->HasUnclaimedReward()) panel->OpenPanel();
}

}  // namespace dogsim
