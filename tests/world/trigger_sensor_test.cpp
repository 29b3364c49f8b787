/*
 * Checks how a trigger volume steers an animal's state as the dog comes and goes. The fixture
 * wires the sensor by hand to a bare animal, and DogAt moves the dog and gives physics a few
 * frames to report the overlaps. The dog has several colliders, so the cases tell the first one in
 * and the last one out from those in between. Between steps the state is set back to Wander by
 * hand, so that a reaction, or the lack of one, can be seen.
 */
#include "world/trigger_sensor.h"

#include <gtest/gtest.h>

#include "core/game_layers.h"
#include "platform/physics/box_collider.h"
#include "support/test_dog.h"

namespace dogsim::test {
namespace {

using State = SceneWildAnimalAction::State;

/// A deer-like animal without a body or agent, and a box sensor in front of
/// the dog's start that trips on the dog's layer.
class Sensor : public DogFixture {
 protected:
  Sensor() {
    GameObject* stag = GameObject::create("Stag");
    stag->transform().setPosition({0.0f, 0.0f, 10.0f});
    animal = stag->addComponent<SceneWildAnimalAction>();
    GameObject* volume = MakeVolume("Sensor", {0.0f, 0.5f, 2.0f}, {4.0f, 2.0f, 2.0f}, GameLayers::Enemy);
    sensor = volume->addComponent<TriggerSensor>();
    sensor->wildAniaml = animal;
    // The mask has one bit per layer, hence the shift. It filters who trips the sensor and is
    // separate from the volume's own Enemy layer.
    sensor->tiggerLayer = LayerMask(1 << GameLayers::Player);
    sensor->sensorState = State::Evade;
    sensor->enter = true;
    sensor->exit = true;
  }
  /// The dog's capsule reaches 0.4 ahead of its position, its bite 1.1.
  void DogAt(float z) {
    dog.root->transform().setPosition({0.0f, 0.0f, z});
    Steps(5);
  }

  SceneWildAnimalAction* animal = nullptr;
  TriggerSensor* sensor = nullptr;
};

TEST_F(Sensor, TheDogEntersWithItsFirstColliderAndLeavesWithItsLast) {
  SpawnDog({0.0f, 0.0f, -6.0f});
  // At 0.2 the bite reaches 1.3 and the body only 0.6, so just the bite is inside the volume,
  // whose near side is at 1.
  DogAt(0.2f);
  EXPECT_EQ(animal->m_state, State::Evade) << "the bite reached in";
  animal->SetState(animal->transform(), State::Wander);
  // At 1.6 the body reaches 2.0 and is inside as well. A second entry would turn Wander back into
  // Evade.
  DogAt(1.6f);
  EXPECT_EQ(animal->m_state, State::Wander) << "the body following the bite is the same dog";
  DogAt(0.2f);
  EXPECT_EQ(animal->m_state, State::Wander) << "the bite is still in";
  // At -6 even the bite ends at -4.9, so the last collider has left and the exit counts.
  DogAt(-6.0f);
  EXPECT_EQ(animal->m_state, State::Nono);
  DogAt(1.6f);
  EXPECT_EQ(animal->m_state, State::Evade) << "a new entry";
}

TEST_F(Sensor, OnlyTheChosenLayersAndReactionsCount) {
  struct Case {
    const char* what;
    int dogLayer;
    bool enter;
    bool exit;
    State afterEntry;
    State afterExit;
  };
  // Wander after a step means that the sensor did nothing. With exit only, leaving still counts
  // although the entry was ignored.
  const Case cases[] = {
      {"entry and exit", GameLayers::Player, true, true, State::Evade, State::Nono},
      {"entry only", GameLayers::Player, true, false, State::Evade, State::Evade},
      {"exit only", GameLayers::Player, false, true, State::Wander, State::Nono},
      {"another layer", GameLayers::Default, true, true, State::Wander, State::Wander},
  };
  SpawnDog({0.0f, 0.0f, -6.0f});
  for (const Case& c : cases) {
    // The case before leaves the animal in Evade, Nono or Wander, so each one starts from the same
    // state.
    animal->SetState(animal->transform(), State::Wander);
    // Root, bite and paw are all changed, so that no part keeps the layer of the case before.
    dog.root->setLayer(c.dogLayer);
    dog.bite->gameObject().setLayer(c.dogLayer);
    dog.paw->setLayer(c.dogLayer);
    sensor->enter = c.enter;
    sensor->exit = c.exit;
    DogAt(1.6f);
    EXPECT_EQ(animal->m_state, c.afterEntry) << c.what;
    DogAt(-6.0f);
    EXPECT_EQ(animal->m_state, c.afterExit) << c.what;
  }
}

TEST_F(Sensor, ADeadAnimalIgnoresItsSensors) {
  SpawnDog({0.0f, 0.0f, -6.0f});
  // Killed before the dog arrives: a working sensor would set Evade on this entry.
  animal->getDamaged(DamageValues({}, 1000.0f));
  DogAt(1.6f);
  EXPECT_EQ(animal->m_state, State::Nono);
  EXPECT_TRUE(animal->Death);
}

}  // namespace
}  // namespace dogsim::test
