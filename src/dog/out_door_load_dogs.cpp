/*
 * Awake builds the outing in a fixed order: load the template, make the dog, end a trial, place
 * and scale the dog, then hand it to the camera, markers, ambient sound and HUD. A missing dog
 * template stops all of it, leaving the trial untouched. The trial end is static, since
 * `ChangeMaterials` calls it as well.
 */
#include "dog/out_door_load_dogs.h"

#include <string>

#include "core/player_prefs_key.h"
#include "dog/player_move_controller.h"
#include "platform/animation/animator.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"
#include "platform/storage/player_prefs.h"
#include "screens/explore_ui.h"
#include "world/ambient_sound_manager.h"
#include "world/navigation_marker.h"

namespace dogsim {

bool OutDoorLoadDogs::isEdition(const char* name) { return Engine::current().options().productName == name; }

void OutDoorLoadDogs::Awake() {
  const bool multiDog = isEdition(kMultiDogEdition);
  const std::string path = dogTemplatePath(multiDog);
  const Template* source = Resources::Load(path);
  if (source == nullptr) {
    Log::error("OutDoorLoadDogs: no dog template '" + path + "'");
    return;
  }
  GameObject* made = Resources::Instantiate(source, playerParent.get());
  // The template path was built from the stored dog, so the trial may end only now; any earlier,
  // the dog chosen before would be loaded instead. In other editions `ChangeMaterials` ends the
  // trial from its Start.
  if (multiDog) EndTrialOfCurrentDog();
  made->transform().setLocalPosition(Vector3::zero());
  made->transform().setLocalRotation(Quaternion::identity());
  scaleForEdition(*made);
  followWithCamera(*made);
  introduceToPackages(*made);
  if (isLoadUI) loadUi();
  // This comes after `loadUi`, because it gives up when `ExploreUI::main` is empty and the HUD may
  // arrive with that template.
  introduceToHud(*made);
}

std::string OutDoorLoadDogs::dogTemplatePath(bool multiDogEdition) {
  if (!multiDogEdition) return "OutDoor/Animal";
  return "OutDoor/Animal" + std::to_string(PlayerPrefsKey::CurrentDog());
}

// With dog 4 stored and on trial and dog 2 chosen before it, 2 becomes the stored dog and its
// state is set to 2. If dog 2's state is below 1, dog 0 takes its place. Nothing happens when the
// stored dog is not on trial.
void OutDoorLoadDogs::EndTrialOfCurrentDog() {
  if (!PlayerPrefsKey::IsCharacterInTrial(PlayerPrefs::getInt("CurrentDog", 0))) return;
  // Read before `ClearTrialState`, which comes last so that the trial's data is still there while
  // the earlier dog is worked out.
  int previous = PlayerPrefsKey::PreviousSelectedDogIndex;
  if (previous < 0) {
    // A trial without a dog chosen before it would store no dog at all.
    Log::warning("OutDoorLoadDogs: the trial knew no dog chosen before it; dog 0 is chosen");
    previous = 0;
  }
  if (PlayerPrefs::getInt(PlayerPrefsKey::StateDogKey(previous), 0) < 1) {
    // Going back must not make a dog the player never bought an owned one.
    Log::warning("OutDoorLoadDogs: the dog chosen before the trial, " + std::to_string(previous) +
                 ", is not owned; dog 0 is chosen");
    previous = 0;
  }
  PlayerPrefs::setInt("CurrentDog", previous);
  PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(previous), 2);
  PlayerPrefsKey::ClearTrialState();
  Log::info("试用结束，恢复之前选中的角色: " + std::to_string(previous));
}

void OutDoorLoadDogs::scaleForEdition(GameObject& dog) const {
  if (!ScalePlayer || !isEdition(kScaledEdition)) return;
  dog.transform().setLocalScale(Vector3::one() * playerScale);
}

void OutDoorLoadDogs::followWithCamera(GameObject& dog) {
  // A single follow camera takes precedence and leaves both rigs as they are. Without it, a dog
  // lacking a movement controller gets no camera here.
  if (VirtualCameraBase* follower = ThirdPersonCamera.get()) {
    follower->follow = &dog.transform();
    return;
  }
  if (PlayerMoveController* move = dog.getComponent<PlayerMoveController>()) {
    move->cameraDriven = FollowWithRig(dog, move->isSmall);
  }
}

void OutDoorLoadDogs::introduceToPackages(GameObject& dog) {
  if (auto* markers = dog.getComponentInChildren<NavigationMarker>(true)) {
    markers->playerCamera = playerCamera;
  }
  if (AmbientSoundManager* ambient = am.get()) ambient->player = &dog.transform();
}

void OutDoorLoadDogs::introduceToHud(GameObject& dog) {
  ExploreUI* hud = ExploreUI::main.get();
  if (hud == nullptr) return;
  // A dog built without a journal gets one here, so every dog can run the map's quests.
  QuestJournal* journal = dog.getComponent<QuestJournal>();
  if (journal == nullptr) journal = dog.addComponent<QuestJournal>();
  hud->questJour = journal;
  hud->questGiver = GameObject::findObjectOfType<QuestGiver>();
  hud->player = dog.getComponent<PlayerMoveController>();
}

// The other size's rig is switched off even when the wanted one is missing; the result is then
// null and `activeCamera` keeps its earlier value.
StateDrivenCamera* OutDoorLoadDogs::FollowWithRig(GameObject& dog, bool isSmall) {
  StateDrivenCamera* unused = isSmall ? cameraDriven.get() : cameraDrivenSmall.get();
  StateDrivenCamera* rig = isSmall ? cameraDrivenSmall.get() : cameraDriven.get();
  if (unused != nullptr) unused->gameObject().setActive(false);
  if (rig == nullptr) {
    Log::warning(std::string("OutDoorLoadDogs: no camera rig for a ") + (isSmall ? "small" : "normal") +
                 " dog");
    return nullptr;
  }
  rig->follow = &dog.transform();
  rig->lookAt = &dog.transform();
  rig->animatedTarget = dog.getComponent<Animator>();
  // Switched on only after its targets are set, so the rig never becomes active without the dog to
  // follow.
  rig->gameObject().setActive(true);
  activeCamera = rig;
  return rig;
}

void OutDoorLoadDogs::loadUi() {
  const Template* ui = Resources::Load("OutDoor/UI");
  if (ui == nullptr) {
    Log::error("OutDoorLoadDogs: no template 'OutDoor/UI'");
    return;
  }
  // The UI becomes a child of this object, not of the dog.
  Resources::Instantiate(ui, &transform());
}

}  // namespace dogsim
