/*
 * Sets up an outdoor map for the zone and toy tests and supplies the actions they share: placing a
 * template, moving the dog, clicking HUD buttons and counting quest messages. Place gives each
 * template a message sender and matching listeners, and Heard later reads those listeners. The
 * actions run frames themselves, so a test can check the result straight away.
 */
#include "world/zone_fixture.h"

#include "content/content.h"
#include "content/dogs/dog_roster.h"
#include "content/sound/sound_player.h"
#include "content/world/world_kit.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/quest/message_sender.h"
#include "support/test_dog.h"
#include "support/ui_driver.h"

namespace dogsim::test {

ZoneFixture::ZoneFixture()
    : input(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
  registerContent(t.engine());
  buildSoundPlayerObject();
  MakeGroundBox("Ground", {}, {200.0f, 1.0f, 200.0f});
  world_kit::mainCamera({0.0f, 3.0f, -8.0f}, {0.0f, 0.5f, 0.0f});
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  hud = Resources::Instantiate(Resources::Load("OutDoor/UI"))->getComponent<ExploreUI>();
  dog = Resources::Instantiate(Resources::Load(dog_roster::outdoorTemplatePath(0)));
  // Parks the dog away from the origin, so that a zone placed there starts with nobody in it.
  dog->transform().setPosition({kFarAway, 0.0f, kFarAway});
  Steps(5);
}

GameObject& ZoneFixture::Place(const std::string& path, Vector3 at) {
  GameObject* item = Resources::Instantiate(Resources::Load(path), at, Quaternion::identity());
  // Taken from the copy and not from the path, so it carries the clone suffix: the theme zone's
  // first message is "ThemeZone(Clone):0".
  const std::string name = item->name();
  auto* sender = item->addComponent<MessageSender>();
  sender->messagesToSend = {{name + ":0"}, {name + ":1"}};
  // The listeners exist before the first frame, so a message sent during it is counted. They are
  // keyed by text, so a second copy of the same template replaces those of the first.
  for (const MessageToSend& sent : sender->messagesToSend) {
    messages[sent.message] = std::make_unique<HeardMessages>(sent.message);
  }
  Steps(1);
  return *item;
}

void ZoneFixture::MoveDog(Vector3 at) {
  dog->transform().setPosition(at);
  Steps(3);
}

bool ZoneFixture::Showing(std::string_view name) { return UiDriver::findActive(name) != nullptr; }

bool ZoneFixture::Click(std::string_view name) {
  UiDriver ui(t.engine());
  // The result is kept from before the frame, which runs whether or not the click found its
  // target.
  const bool clicked = ui.click(name);
  Steps(1);
  return clicked;
}

int ZoneFixture::Heard(const std::string& text) const {
  // A text that no placed object was given counts as 0, just like one that was never sent, so a
  // misspelt name does not raise an error.
  auto heard = messages.find(text);
  return heard == messages.end() ? 0 : static_cast<int>(heard->second->parameters.size());
}

}  // namespace dogsim::test
