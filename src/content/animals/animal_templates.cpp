#include <memory>
#include <string>

#include "content/animals/animals.h"
#include "content/animals/wild_animal_controller.h"
#include "content/animals/wild_animal_kinds.h"
#include "content/dogs/dog_clips.h"
#include "content/dogs/dog_figure.h"
#include "core/game_layers.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_pose.h"
#include "platform/camera/renderer_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/bounds_renderer.h"
#include "platform/render/particle_system.h"
#include "world/disable_wild_action_script.h"
#include "world/spawn_animals.h"
#include "world/trigger_sensor.h"

namespace dogsim {
namespace {

constexpr int kGroupSize = 3;
constexpr int kSpawnRadius = 8;
constexpr float kSpawnerHeight = 4.0f;

void SetLayerDeep(GameObject& object, int layer) {
  object.setLayer(layer);
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) SetLayerDeep(t.getChild(i)->gameObject(), layer);
}

void AttachBody(GameObject& root, const WildAnimalKind& kind, const DogFigure& figure) {
  CapsuleCollider* body = root.addComponent<CapsuleCollider>();
  body->setDirection(2);
  body->setRadius(figure.height * 0.5f);
  body->setHeight(kind.look.bodyLength + kind.look.headSize * 1.5f);
  body->setCenter({0.0f, figure.height * 0.5f, kind.look.headSize * 0.4f});
  NavMeshAgent* agent = root.addComponent<NavMeshAgent>();
  agent->speed = kind.agentSpeed;
  agent->radius = 0.4f;
  agent->height = figure.height + kind.look.headSize;
  agent->angularSpeed = 360.0f;
}

void AttachBehaviour(GameObject& root, const WildAnimalKind& kind) {
  auto* action = root.addComponent<SceneWildAnimalAction>();
  action->life = kind.life;
  action->defense = kind.defense;
  action->value = kind.value;
  action->score = kind.score;
  action->evadeSpeed = kind.evadeSpeed;
  action->pursueSpeed = kind.pursueSpeed;
  action->pursueTargetDis = kind.pursueTargetDis;
  action->attackStrength = kind.attackStrength;
  action->OnlyFollow = kind.onlyFollow;

  GameObject* sensorObject = GameObject::create(std::string(kind.name) + "Sensor", &root.transform());
  SphereCollider* volume = sensorObject->addComponent<SphereCollider>();
  volume->setIsTrigger(true);
  volume->setRadius(kind.sensorRadius);
  auto* sensor = sensorObject->addComponent<TriggerSensor>();
  sensor->wildAniaml = action;
  sensor->tiggerLayer = LayerMask(1 << GameLayers::Player);
  sensor->sensorState = kind.sensorState;
  sensor->enter = true;
  sensor->exit = true;
}

void BuildAnimal(GameObject& root, const WildAnimalKind& kind,
                 const std::shared_ptr<AnimatorController>& controller) {
  const DogFigure figure = buildDogFigure(root.transform(), kind.look);
  root.addComponent<AnimatorPose>();
  // Out of every camera's view the figure keeps its pose; its clips shift
  // no joint further than the animal's standing height.
  root.addComponent<Animator>(controller)->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  root.addComponent<RendererGroup>()->fitReach(dogBodyHeight(kind.look));
  AttachBody(root, kind, figure);
  AttachBehaviour(root, kind);
  SetLayerDeep(root, GameLayers::Enemy);
  if (Transform* body = figure.root->transform().findDeep("Body")) {
    body->gameObject().addComponent<DisableWildActionScript>();
  }
}

void BuildSpawner(GameObject& root, const WildAnimalKind& kind) {
  auto* area = root.addComponent<BoundsRenderer>();
  area->size = {kSpawnRadius * 2.0f, kSpawnerHeight, kSpawnRadius * 2.0f};
  area->center = {0.0f, kSpawnerHeight * 0.5f, 0.0f};
  auto* spawner = root.addComponent<SpawnAnimals>();
  spawner->spawnRadius = kSpawnRadius;
  spawner->objectToSpawn = {Resources::Load(kind.templatePath)};
  spawner->enableGroupSpawning = true;
  spawner->maxAnimals = kGroupSize;
}

/// Gold sparks thrown up and falling back where an animal fell.
void BuildCoinBurst(GameObject& root) {
  ParticleSystem* s = root.addComponent<ParticleSystem>();
  s->looping = false;
  s->duration = 1.0f;
  s->rateOverTime = 0.0f;
  s->bursts = {{0.0f, 24}};
  s->shape = ParticleEmitterShape::Hemisphere;
  s->shapeRadius = 0.3f;
  s->startSpeed = {2.0f, 4.0f};
  s->startLifetime = {0.6f, 1.1f};
  s->startSize = {0.1f, 0.18f};
  s->startColor = Color::hex(0xFFD54F);
  s->endColorTint = Color::white().withAlpha(0.0f);
  s->gravityModifier = 0.8f;
  s->maxParticles = 48;
  // The burst flies upwards: the hemisphere faces +Z, so turn it to face the sky.
  root.transform().setLocalRotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
}

}  // namespace

void registerAnimalsContent(Resources& resources) {
  resources.registerTemplate("CoinBurst", BuildCoinBurst);
  for (const WildAnimalKind& kind : wild_animal_kinds::all()) {
    auto controller = makeWildAnimalController(makeDogClips(kind.look));
    resources.registerTemplate(std::string(kind.templatePath), [&kind, controller](GameObject& root) {
      BuildAnimal(root, kind, controller);
    });
    resources.registerTemplate(std::string(kind.spawnerPath),
                               [&kind](GameObject& root) { BuildSpawner(root, kind); });
  }
}

}  // namespace dogsim
