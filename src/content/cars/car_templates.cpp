/*
 * Puts the cars together from their models, effects and sounds and registers them, along with the
 * road that spawns traffic, as templates. Parked and traffic cars share one builder and differ
 * only in paint and broken models. Parts refer to each other by path, so what a builder loads has
 * to be registered before that builder runs. The paint constants serve both the intact car and its
 * broken models, which keeps the colour when one replaces the other.
 */
#include "content/cars/car_effects.h"
#include "content/cars/car_models.h"
#include "content/cars/car_sounds.h"
#include "content/cars/cars_content.h"
#include "core/game_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "world/car_breakable.h"
#include "world/road_traffic.h"

namespace dogsim {
namespace {

using car_models::CarState;

constexpr Color kParkedPaint = Color::hex(0xE53935);
constexpr Color kTrafficPaint = Color::hex(0x1E88E5);
constexpr const char* kParkedDented = "World/Cars/Models/ParkedCarDented";
constexpr const char* kParkedWrecked = "World/Cars/Models/ParkedCarWrecked";
constexpr const char* kTrafficDented = "World/Cars/Models/TrafficCarDented";
constexpr const char* kTrafficWrecked = "World/Cars/Models/TrafficCarWrecked";

// Three rams at a full run (10 m/s against a car of 20) wreck a car, the
// second leaving it dented.
constexpr float kCarMass = 20.0f;
// Taking 10 × 20 = 200 for a ram, two leave 20 of the 420 and the third uses them up. To keep the
// count at three, stay above 400 and at most 600, and adjust this whenever the mass changes.
constexpr float kCarHp = 420.0f;

/// A car as the dog meets it: its look, a kinematic body on the car layer,
/// and the breakable part with its models, effects and clips.
void BuildCar(GameObject& root, Color paint, const char* dented, const char* wrecked) {
  root.setLayer(GameLayers::Car);
  car_models::buildCarModel(root, paint, CarState::Intact);
  auto* box = root.addComponent<BoxCollider>();
  // The box runs from y = 0.15 to 1.75: its height is 1.6 and its centre 0.95. The gap below keeps
  // it off the ground while the top still matches the roof.
  box->setSize({car_models::kWidth, car_models::kHeight - 0.15f, car_models::kLength});
  box->setCenter({0.0f, 0.15f + (car_models::kHeight - 0.15f) * 0.5f, 0.0f});
  auto* body = root.addComponent<Rigidbody>();
  body->setMass(kCarMass);
  // A kinematic body is not moved by forces or collisions, so a ram does not push the car away.
  body->setIsKinematic(true);
  GameObject* smokePoint = GameObject::create("SmokePoint", &root.transform());
  // Above the bonnet: the body's top is at 1.10, and z = 1.6 lies ahead of the cabin, whose front
  // is at 0.85.
  smokePoint->transform().setLocalPosition({0.0f, 1.15f, car_models::kLength * 0.5f - 0.5f});

  auto* car = root.addComponent<CarBreakable>();
  car->UseHp = true;
  car->MaxHp = kCarHp;
  car->CollisionForce = 40.0f;
  // Listed as smoke, hit, wreck. The entries carry no labels, so keep the order when changing an
  // effect.
  car->CollisionPrefabs = {Resources::Load(car_effects::kSmoke), Resources::Load(car_effects::kHit),
                           Resources::Load(car_effects::kWreck)};
  car->ExplosiveEffectsPrefabs = Resources::Load(car_effects::kExplosion);
  car->VehicleSmokeTrans = &smokePoint->transform();
  car->CollisionSounds = car_sounds::hitClips();
  car->BreakingSounds = car_sounds::breakClips();
  // The milder damage comes first, matching the order of the parameters.
  car->BrokenPrefabs = {Resources::Load(dented), Resources::Load(wrecked)};
  car->ApplyExplosionForce = true;
  car->ExplosionForce = 2000.0f;
  car->ExplosionRadius = 5.0f;
}

void BuildRoad(GameObject& root) {
  auto* traffic = root.addComponent<RoadTraffic>();
  // Loads the traffic car by its path, so a road depends on that template being registered.
  traffic->carTemplate = Resources::Load(cars_content::kTrafficCar);
}

// Broken models are looks only: unlike BuildCar, these builders add no collider, body or breakable
// part.
void RegisterModels(Resources& resources) {
  resources.registerTemplate(kParkedDented, [](GameObject& root) {
    car_models::buildCarModel(root, kParkedPaint, CarState::Dented);
  });
  resources.registerTemplate(kParkedWrecked, [](GameObject& root) {
    car_models::buildCarModel(root, kParkedPaint, CarState::Wrecked);
  });
  resources.registerTemplate(kTrafficDented, [](GameObject& root) {
    car_models::buildCarModel(root, kTrafficPaint, CarState::Dented);
  });
  resources.registerTemplate(kTrafficWrecked, [](GameObject& root) {
    car_models::buildCarModel(root, kTrafficPaint, CarState::Wrecked);
  });
}

}  // namespace

// Effects, sounds and models go in first because BuildCar looks them up, and the road comes last
// because it needs the traffic car.
void registerCarsContent(Resources& resources) {
  car_effects::registerCarEffects(resources);
  car_sounds::registerCarSounds(resources);
  RegisterModels(resources);
  resources.registerTemplate(cars_content::kParkedCar, [](GameObject& root) {
    BuildCar(root, kParkedPaint, kParkedDented, kParkedWrecked);
  });
  resources.registerTemplate(cars_content::kTrafficCar, [](GameObject& root) {
    BuildCar(root, kTrafficPaint, kTrafficDented, kTrafficWrecked);
  });
  resources.registerTemplate(cars_content::kRoad, BuildRoad);
}

}  // namespace dogsim
