#include "support/world_fixture.h"

#include "content/dogs/dog_roster.h"
#include "content/dogs/dog_templates.h"
#include "core/game_layers.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/quest/message_sender.h"
#include "platform/quest/message_system.h"
#include "support/test_dog.h"

namespace dogsim::test {

QuestMessageCount::QuestMessageCount(std::string text) {
  MessageSystem::current()->addListener(*this, std::move(text));
}

QuestMessageCount::~QuestMessageCount() {
  if (MessageSystem* messages = MessageSystem::current()) messages->removeListener(*this);
}

void QuestMessageCount::OnMessage(const MessageArgs& /*message*/) { ++count; }

void AddQuestMessage(GameObject& object, const std::string& text) {
  object.addComponent<MessageSender>()->messagesToSend.push_back({text, "", {}});
}

WorldFixture::WorldFixture()
    : input(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
  registerDogContent(t.engine().resources());
  GameObject* ground = MakeGroundBox("Ground", {}, {200.0f, 1.0f, 200.0f});
  ground->setTag(std::string(GameTags::Floor));
  ground->getComponent<BoxCollider>()->setWalkable(true);
}

GameObject& WorldFixture::SpawnDog(Vector3 position) {
  dog = Resources::Instantiate(Resources::Load(dog_roster::outdoorTemplatePath(0)), position,
                               Quaternion::identity());
  Steps(5);
  return *dog;
}

void WorldFixture::Run(float forward, int steps) {
  input.setStick(0.0f, forward);
  Steps(steps);
  input.setStick(0.0f, 0.0f);
}

Vector3 WorldFixture::DogPosition() const { return dog->transform().position(); }

}  // namespace dogsim::test
