/*
 * Starts a scene change when the dog enters. Contacts are filtered by tag and then grouped through
 * RootContacts, and the return scene and the quests are stored before the load is requested.
 */
#include "world/scene_portal_item.h"

#include "core/game_layers.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "quests/save_quest.h"
#include "world/contact_tag.h"

namespace dogsim {

void ScenePortalItem::OnTriggerEnter(Collider& other) {
  if (!ContactHasTag(other, GameTags::Player)) return;
  // The entry is recorded before switching_ is tested, so contacts stay paired with their exits
  // during a switch.
  GameObject* dog = dogs_.enter(other);
  if (dog == nullptr || switching_) return;
  switching_ = true;
  PlayEffectAt(*dog);
  // Read before the load is requested, while this map is still the active scene.
  PlayerPrefsKey::_previousScene = SceneManager::activeSceneName();
  SaveQuest::SaveMapQuests();
  PlayerPrefsKey::_sceneToLoad = "Scene6";
  SceneManager::LoadScene("LoadScreen");
}

void ScenePortalItem::OnTriggerExit(Collider& other) {
  if (ContactHasTag(other, GameTags::Player)) dogs_.exit(other);
}

void ScenePortalItem::PlayEffectAt(const GameObject& dog) const {
  ParticleSystem* effect = particleObj.get();
  if (effect == nullptr) return;
  effect->transform().setPosition(dog.transform().position());
  effect->gameObject().setActive(true);
  effect->play();
}

}  // namespace dogsim
