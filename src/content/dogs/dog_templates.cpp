/*
 * Assembles the dog templates from the figure, clips, sounds and gameplay parts.
 * registerDogContent first fills the resources with sounds, effects and portraits, then registers
 * a display and an outdoor template per roster dog, and finally the companion. Each template is a
 * callback that builds onto the root it is given. The outdoor dog gets physics, coat changing,
 * footsteps and controls; a display dog gets only its figure, animation and catalogue data, and
 * the companion just the first two.
 */
#include "content/dogs/dog_templates.h"

#include <algorithm>
#include <memory>

#include "content/dogs/dog_clips.h"
#include "content/dogs/dog_controller.h"
#include "content/dogs/dog_effects.h"
#include "content/dogs/dog_figure.h"
#include "content/dogs/dog_gameplay.h"
#include "content/dogs/dog_portraits.h"
#include "content/dogs/dog_roster.h"
#include "content/dogs/dog_sounds.h"
#include "dog/animal_animator.h"
#include "dog/change_materials.h"
#include "dog/character_info.h"
#include "dog/coat_skin.h"
#include "dog/step_trigger.h"
#include "dog/steps_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_pose.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"

namespace dogsim {
namespace {

constexpr int kIgnoreRaycastLayer = 2;

/// What every copy of one dog's templates shares: its clips' controllers.
struct DogAssets {
  // Held by shared pointer, so the copies of this struct captured by the two template callbacks
  // refer to the same controllers.
  std::shared_ptr<AnimatorController> outdoor;
  std::shared_ptr<AnimatorController> onShow;
};

// Runs after the figure is built, since the clips address its joints by name.
void attachPose(GameObject& root, std::shared_ptr<AnimatorController> controller) {
  root.addComponent<AnimatorPose>();
  root.addComponent<Animator>(std::move(controller));
}

void attachBody(GameObject& root, const DogLook& look, const DogFigure& figure) {
  Rigidbody* body = root.addComponent<Rigidbody>();
  // The divisor is 0.95 * 0.5, the length times thickness of the first roster dog, which therefore
  // weighs 30. A body of 0.8 by 0.42 comes to about 21.2.
  body->setMass(30.0f * look.bodyLength * look.bodyHeight / 0.475f);
  body->setFreezeRotation(true);
  CapsuleCollider* capsule = root.addComponent<CapsuleCollider>();
  const float height = figure.height + look.headSize * 0.6f;
  // A capsule's height includes its round ends, so the radius may not exceed half of it. A 0.95
  // long body asks for 0.399 and gets it if the height is at least 0.798.
  const float radius = std::min(look.bodyLength * 0.42f, height * 0.5f);
  capsule->setRadius(radius);
  capsule->setHeight(height);
  // Centring at half the height rests the capsule's lower end on the ground at the root's origin.
  capsule->setCenter({0.0f, height * 0.5f, 0.0f});
}

void attachLooks(GameObject& root, const DogFigure& figure) {
  CoatSkin* skin = figure.root->addComponent<CoatSkin>();
  for (MeshRenderer* r : figure.coat) skin->renderers.emplace_back(r);
  ChangeMaterials* changer = root.addComponent<ChangeMaterials>();
  // Every dog receives the coats of the whole roster, in roster order, so a material's index
  // equals the index of the dog whose coat it is.
  for (const RosterDog& dog : dog_roster::dogs()) {
    changer->materials.push_back(Material::colored(dog.look.coat));
  }
  changer->playerSkin = skin;
}

void attachFootsteps(GameObject& root, const DogLook& look, const DogFigure& figure) {
  StepsManager* steps = root.addComponent<StepsManager>();
  steps->Tracks = Resources::Load(dog_effects::kFootprints);
  steps->Dust = Resources::Load(dog_effects::kPawDust);
  // The clips come from the current resources, so those have to be the ones registerDogContent
  // filled.
  steps->clips = dog_sounds::steps(Resources::current());
  steps->DustParticles = 6;
  // A body 0.5 thick gives a scale of 1, and one of 0.34 gives 0.68.
  steps->Scale = Vector3::one() * (look.bodyHeight / 0.5f);
  const float pawRadius = look.bodyHeight * 0.15f;
  for (GameObject* paw : figure.paws) {
    paw->setLayer(kIgnoreRaycastLayer);
    SphereCollider* trigger = paw->addComponent<SphereCollider>();
    trigger->setIsTrigger(true);
    trigger->setRadius(pawRadius);
    // Raising the centre by 0.6 of the radius leaves 0.4 of it below the paw's origin. For a body
    // 0.5 thick the radius is 0.075, so the trigger reaches 0.03 below.
    trigger->setCenter({0.0f, pawRadius * 0.6f, 0.0f});
    paw->addComponent<StepTrigger>();
  }
}

// The body must come before the gameplay step, which reads the capsule's radius. The looks and
// footsteps use the renderers and paws listed in the figure.
void buildOutdoorDog(GameObject& root, const RosterDog& entry, const DogAssets& assets) {
  const DogFigure figure = buildDogFigure(root.transform(), entry.look);
  attachBody(root, entry.look, figure);
  attachPose(root, assets.outdoor);
  root.addComponent<AnimalAnimator>()->GotoSleep = kIdleLoopsBeforeSleep;
  attachLooks(root, figure);
  attachFootsteps(root, entry.look, figure);
  attachDogGameplay(root, entry);
}

void buildDisplayDog(GameObject& root, const RosterDog& entry, int index, const DogAssets& assets) {
  buildDogFigure(root.transform(), entry.look);
  attachPose(root, assets.onShow);
  CharacterInfo* info = root.addComponent<CharacterInfo>();
  info->characterId = entry.id;
  info->characterName = entry.name;
  info->description = entry.description;
  info->price = entry.price;
  info->isFree = entry.isFree;
  // Uses the same path function as the portrait registration, which has to have run first.
  info->thumbnail = Resources::LoadAsset<Sprite>(dog_roster::portraitPath(index));
  info->previewImage = info->thumbnail;
}

void buildPartner(GameObject& root, const std::shared_ptr<AnimatorController>& controller) {
  buildDogFigure(root.transform(), dog_roster::partnerLook());
  attachPose(root, controller);
}

}  // namespace

void registerDogContent(Resources& resources) {
  dog_sounds::registerDogSounds(resources);
  dog_effects::registerDogEffects(resources);
  registerDogPortraits(resources);
  // Taken after the sounds are registered; any earlier and the lookups would find no clips.
  const DogVoice voice = dog_sounds::voice(resources);
  for (int i = 0; i < dog_roster::kCount; ++i) {
    const RosterDog& entry = dog_roster::dogs()[static_cast<std::size_t>(i)];
    const DogClips clips = makeDogClips(entry.look);
    // Only the outdoor controller is given the voice.
    const DogAssets assets{makeDogController(clips, voice), makeDisplayController(clips)};
    // `entry` may be captured by reference because it points into the roster table, which outlives
    // the callbacks. The index and the assets are locals of the loop and are copied.
    resources.registerTemplate(dog_roster::displayTemplatePath(i), [&entry, i, assets](GameObject& root) {
      buildDisplayDog(root, entry, i, assets);
    });
    resources.registerTemplate(dog_roster::outdoorTemplatePath(i),
                               [&entry, assets](GameObject& root) { buildOutdoorDog(root, entry, assets); });
  }
  auto partner = makeDisplayController(makeDogClips(dog_roster::partnerLook()));
  resources.registerTemplate("OutDoor/Partner", [partner](GameObject& root) { buildPartner(root, partner); });
}

}  // namespace dogsim
