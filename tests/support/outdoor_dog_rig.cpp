#include "support/outdoor_dog_rig.h"

#include "content/content.h"
#include "content/dogs/dog_roster.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"

namespace dogsim::test {

OutdoorDogRig::OutdoorDogRig()
    : input(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())),
      ui(t.engine()) {
  registerContent(t.engine());
  hud = Resources::Instantiate(Resources::Load("OutDoor/UI"))->getComponent<ExploreUI>();
}

void OutdoorDogRig::SpawnDog(Vector3 position) {
  dog_ = Resources::Instantiate(Resources::Load(dog_roster::outdoorTemplatePath(0)), position,
                                Quaternion::identity());
  move_ = dog_->getComponent<PlayerMoveController>();
  Steps(1);
}

}  // namespace dogsim::test
