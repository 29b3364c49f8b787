#pragma once

namespace dogsim {

class Resources;

/// The panels of the daily incentives in the game's look, for a 1920 x 1080
/// reference screen, registered under the names their screens look for.
void registerAchievementTemplates(Resources& resources);
void registerChallengeTemplates(Resources& resources);
void registerCheckInTemplates(Resources& resources);

}  // namespace dogsim
