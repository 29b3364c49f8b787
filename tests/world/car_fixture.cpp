/*
 * Prepares the cars' content and the outdoor HUD, and makes the cars and ram records that tests
 * use in place of real collisions. Templates are registered before anything is loaded by path.
 */
#include "world/car_fixture.h"

#include "content/cars/cars_content.h"
#include "content/hud/explore_hud.h"
#include "core/game_layers.h"
#include "platform/engine/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace dogsim::test {

CarFixture::CarFixture() {
  registerCarsContent(t.engine().resources());
  registerExploreHud(t.engine().resources());
  hud = Resources::Instantiate(Resources::Load("OutDoor/UI"))->getComponent<ExploreUI>();
}

void CarFixture::SpawnPlayer(Vector3 position) {
  SpawnDog(position);
  dog.root->setTag(std::string(GameTags::Player));
}

CarBreakable& CarFixture::PlaceCar(const char* path, Vector3 position,
                                   const std::function<void(CarBreakable&)>& tune) {
  GameObject* copy = Resources::Instantiate(Resources::Load(path), position, Quaternion::identity());
  auto* car = copy->getComponent<CarBreakable>();
  // The callback must come before the frame below, since the car's start reads its settings in
  // that frame.
  if (tune) tune(*car);
  Steps(1);
  return *car;
}

Collision CarFixture::RamRecord(CarBreakable& car, Vector3 relativeVelocity, Vector3 point) {
  Collision record;
  record.collider = car.getComponent<Collider>();
  record.rigidbody = car.getComponent<Rigidbody>();
  record.relativeVelocity = relativeVelocity;
  ContactPoint contact;
  contact.point = point;
  // The normal is -Z for every record, whatever the contact point or velocity, so a test cannot
  // vary it through the arguments.
  contact.normal = {0.0f, 0.0f, -1.0f};
  contact.otherCollider = record.collider;
  record.contacts.push_back(contact);
  return record;
}

}  // namespace dogsim::test
