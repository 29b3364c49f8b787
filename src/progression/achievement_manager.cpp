#include "progression/achievement_manager.h"

#include <algorithm>
#include <string>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "progression/achievement_ui.h"
#include "progression/reward_payout.h"

namespace dogsim {

Ref<AchievementManager> AchievementManager::Instance;

const std::array<AchievementEntry, 9> AchievementManager::Achievements{{
    {0, "First Adventure", "Complete your first quest", 1, 50, "Ach_QuestComplete"},
    {1, "Hunter", "Defeat 50 wild animals", 50, 200, "Ach_AnimalKill"},
    {2, "Great Hunter", "Defeat 200 wild animals", 200, 500, "Ach_AnimalKill"},
    {3, "Bone Collector", "Collect 100 bones", 100, 150, "Ach_BoneCollect"},
    {4, "Explorer", "Unlock all 12 maps", 12, 300, "Ach_SceneUnlock"},
    {5, "Racer", "Drive 1000 meters total", 1000, 200, "Ach_DriveDistance"},
    {6, "Demolisher", "Destroy 100 cars", 100, 300, "Ach_CarDestroy"},
    {7, "Caretaker", "Complete 60 care actions", 60, 200, "Ach_CareMinutes"},
    {8, "Legend", "Reach level 50", 50, 1000, "Ach_MaxLevel"},
}};

namespace {

const RunStaticsRegistrar kResetInstance{[] { AchievementManager::Instance.reset(); }};

void RefreshPanel() {
  if (AchievementUI* panel = AchievementUI::Instance.get()) panel->RefreshUI();
}

std::string ReadyKey(int id) { return "Ach_Ready_" + std::to_string(id); }
std::string ClaimedKey(int id) { return "Ach_Claimed_" + std::to_string(id); }

}  // namespace

void AchievementManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  SceneManager::DontDestroyOnLoad(gameObject());
  Instance = this;
}

void AchievementManager::Start() {
  if (Instance.get() == this) Subscribe();
}

void AchievementManager::OnDestroy() {
  subscriptions_.clear();
  if (Instance.get() == this) Instance.reset();
}

const AchievementEntry* AchievementManager::Find(int id) {
  const auto found = std::find_if(Achievements.begin(), Achievements.end(),
                                  [id](const AchievementEntry& e) { return e.id == id; });
  return found == Achievements.end() ? nullptr : &*found;
}

bool AchievementManager::IsAchievementClaimed(int id) { return PlayerPrefsKey::IsAchClaimed(id); }
bool AchievementManager::IsAchievementReady(int id) { return PlayerPrefsKey::IsAchReady(id); }
int AchievementManager::GetProgress(std::string_view trackingKey) {
  return PlayerPrefsKey::GetAchProgress(trackingKey);
}

bool AchievementManager::Claimable(int id) {
  return Find(id) != nullptr && !IsAchievementClaimed(id) && IsAchievementReady(id);
}

void AchievementManager::AddProgress(std::string_view trackingKey, int amount) {
  const int counter = GetProgress(trackingKey) + amount;
  PlayerPrefsKey::SetAchProgress(trackingKey, counter);
  PlayerPrefs::save();
  CheckAchievements(trackingKey, counter);
  RefreshPanel();
}

void AchievementManager::CheckAchievements(std::string_view trackingKey, int currentValue) {
  for (const AchievementEntry& entry : Achievements) {
    if (entry.trackingKey != trackingKey || entry.targetValue > currentValue) continue;
    if (IsAchievementClaimed(entry.id) || IsAchievementReady(entry.id)) continue;
    PlayerPrefs::setInt(ReadyKey(entry.id), 1);
    PlayerPrefs::save();
  }
}

void AchievementManager::OnLevelUp(int level) {
  if (GetProgress("Ach_MaxLevel") >= level) return;
  PlayerPrefsKey::SetAchProgress("Ach_MaxLevel", level);
  PlayerPrefs::save();
  CheckAchievements("Ach_MaxLevel", level);
  RefreshPanel();
}

void AchievementManager::ClaimAchievement(int id) {
  if (!Claimable(id)) return;
  const AchievementEntry& entry = *Find(id);
  PayClaim(entry, entry.coinReward, RewardPayout::ClaimExperience(entry.coinReward), false);
}

void AchievementManager::ClaimAchievementDouble(int id) {
  if (!Claimable(id)) return;
  const AchievementEntry& entry = *Find(id);
  Ref<AchievementManager> self = this;
  RewardPayout::ClaimDoubled([self, id] { return self && Claimable(id); },
                             [self, &entry] {
                               self->PayClaim(entry, 2 * entry.coinReward,
                                              2 * RewardPayout::ClaimExperience(entry.coinReward), true);
                             },
                             [self, id] { self->ClaimAchievement(id); });
}

void AchievementManager::PayClaim(const AchievementEntry& entry, int coins, int exp, bool doubled) {
  PlayerPrefs::setInt(ClaimedKey(entry.id), 1);
  PlayerPrefs::deleteKey(ReadyKey(entry.id));
  PlayerPrefs::save();
  const std::string id = std::to_string(entry.id);
  RewardPayout::Coins(coins, "Achievement", "Id" + id);
  RewardPayout::Experience(exp);
  RewardPayout::Design((doubled ? "Achievement:ClaimAd:" : "Achievement:Claim:") + id, coins);
  RefreshPanel();
}

bool AchievementManager::HasUnclaimedAchievements() const {
  return std::any_of(Achievements.begin(), Achievements.end(), [](const AchievementEntry& e) {
    return IsAchievementReady(e.id) && !IsAchievementClaimed(e.id);
  });
}

int AchievementManager::GetClaimedCount() const {
  return static_cast<int>(
      std::count_if(Achievements.begin(), Achievements.end(),
                    [](const AchievementEntry& e) { return IsAchievementClaimed(e.id); }));
}

void AchievementManager::Subscribe() {
  subscriptions_.add(GameEvents::OnQuestCompleted, [this] { AddProgress("Ach_QuestComplete", 1); });
  subscriptions_.add(GameEvents::OnAnimalKilled, [this] { AddProgress("Ach_AnimalKill", 1); });
  subscriptions_.add(GameEvents::OnBoneCollected, [this] { AddProgress("Ach_BoneCollect", 1); });
  subscriptions_.add(GameEvents::OnCarDestroyed, [this] { AddProgress("Ach_CarDestroy", 1); });
  subscriptions_.add(GameEvents::OnCareTimeTick, [this] { AddProgress("Ach_CareMinutes", 1); });
  subscriptions_.add(GameEvents::OnDriveDistance,
                     [this](float meters) { AddProgress("Ach_DriveDistance", static_cast<int>(meters)); });
  subscriptions_.add(GameEvents::OnLevelUp, [this](int level) { OnLevelUp(level); });
}

}  // namespace dogsim
