#include "platform/quest/quest_fixture.h"

#include "platform/engine/game_object.h"
#include "platform/quest/message_sender.h"
#include "platform/quest/message_system.h"

namespace dogsim::test {

QuestDefinition WolfHunt(std::string id) {
  QuestDefinition quest;
  quest.id = std::move(id);
  quest.title = "Wolf Trouble";
  quest.description = "Wolves keep scaring the sheep. Chase five of them off the farm.";
  quest.offerContent = {QuestContent::text("The farmer pays well."), QuestContent::icon("Coins", 50),
                        QuestContent::icon("XP", 20)};
  quest.counters = {{.name = "wolves",
                     .displayName = "Wolves defeated",
                     .maxValue = 99,
                     .goal = 5,
                     .messages = {{.message = "Killed", .parameter = "Wolf"}}}};
  quest.nodes = {{.id = "start", .kind = QuestNodeKind::Start, .children = {"hunt"}},
                 {.id = "hunt", .conditions = {{.counter = "wolves"}}, .children = {"done"}},
                 {.id = "done", .kind = QuestNodeKind::Success}};
  return quest;
}

StateChangeLog::StateChangeLog() {
  MessageSystem::current()->addListener(*this, std::string(Quest::kStateChangedMessage));
}

void StateChangeLog::OnMessage(const MessageArgs& message) {
  const auto* quester = message.values.empty() ? nullptr : std::get_if<std::string>(&message.values[0]);
  changes.push_back(
      {message.parameter, quester != nullptr ? *quester : "", message.intValue(1).value_or(-1)});
}

QuestFixture::QuestFixture() {
  giver = GameObject::create("Farmer")->addComponent<QuestGiver>();
  GameObject* dog = GameObject::create("Dog");
  dog->setTag("Player");
  journal = dog->addComponent<QuestJournal>();
  GameObject::create("Wolf")->addComponent<MessageSender>()->messagesToSend = {{"Killed", "Wolf", {}}};
}

Quest& QuestFixture::Offer(QuestDefinition definition) {
  auto quest = std::make_shared<Quest>(std::move(definition));
  giver->addQuest(quest);
  return *quest;
}

void QuestFixture::KillWolves(int count) {
  auto* wolf = GameObject::find("Wolf")->getComponent<MessageSender>();
  for (int i = 0; i < count; ++i) wolf->sendMessage(0);
}

}  // namespace dogsim::test
