#pragma once

namespace dogsim {

class Resources;

/// The quest reward panel and each outdoor map's quests ("Quests/Town",
/// "Quests/Lakeside", "Quests/SnowValley": giver, chain, saving, automatic
/// acceptance and objective volumes), placed by the maps at the origin.
void registerQuestsContent(Resources& resources);
void registerQuestRewardPopup(Resources& resources);

}  // namespace dogsim
