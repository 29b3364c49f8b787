/*
 * Fills the home screen's entry column: the chests through their own builder, the other three as
 * plain buttons with named red dots.
 */
#include "content/progression/growth_entries.h"

#include "content/progression/daily_reward_panel.h"
#include "content/progression/growth_entry_button.h"
#include "content/progression/growth_icons.h"
#include "platform/engine/game_object.h"

namespace dogsim {

namespace {

void NamedEntry(Transform& canvas, const char* buttonName, const char* redDotName, const char* label,
                const char* icon, int slot) {
  const GrowthEntry entry = buildGrowthEntryButton(canvas, buttonName, label, icon, slot);
  // The shared builder names each dot "RedDot", so it is renamed here to tell the entries apart.
  entry.redDot->setName(redDotName);
}

}  // namespace

void buildGrowthEntries(Transform& canvas) {
  buildDailyRewards(canvas);
  // Slot 0 is taken by the chest button; a repeated slot would stack two buttons.
  NamedEntry(canvas, "DailyCheckInEntryBtn", "CheckInRedDot", "Check-In", growth_icons::kCalendar, 1);
  NamedEntry(canvas, "DailyChallengeEntryBtn", "DailyChallengeRedDot", "Challenges", growth_icons::kTarget,
             2);
  NamedEntry(canvas, "AchievementEntryBtn", "AchievementRedDot", "Trophies", growth_icons::kTrophy, 3);
}

}  // namespace dogsim
