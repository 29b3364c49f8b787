#include "platform/quest/message_system.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/quest/message_listener.h"
#include "platform/quest/message_sender.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

/// Writes "name:message/parameter" for each message and runs an optional reaction.
class Ear final : public MessageListener {
 public:
  Ear(std::vector<std::string>& heard, std::string name) : heard_(heard), name_(std::move(name)) {}
  void OnMessage(const MessageArgs& message) override {
    heard_.push_back(name_ + ":" + message.message + "/" + message.parameter);
    if (reaction) reaction(message);
  }
  std::function<void(const MessageArgs&)> reaction;

 private:
  std::vector<std::string>& heard_;
  std::string name_;
};

class MessageSystemTest : public ::testing::Test {
 protected:
  TestEngine env;
  MessageSystem& messages = *MessageSystem::current();
  std::vector<std::string> heard;
};

TEST_F(MessageSystemTest, ListenersHearTheirTextAndParameterOrAnyParameter) {
  Ear wolves(heard, "wolves");
  Ear anything(heard, "any");
  messages.addListener(wolves, "Killed", "Wolf");
  messages.addListener(anything, "Killed");
  messages.addListener(anything, "Killed");
  messages.send("Killed", "Wolf");
  messages.send("Killed", "Bear");
  messages.send("Opened", "Wolf");
  EXPECT_EQ(heard, (std::vector<std::string>{"wolves:Killed/Wolf", "any:Killed/Wolf", "any:Killed/Bear"}));
  EXPECT_EQ(messages.listenerCount(), 2u) << "the second registration of the same pair adds nothing";

  heard.clear();
  messages.removeListener(anything, "Killed", "");
  messages.send("Killed", "Bear");
  EXPECT_TRUE(heard.empty());
  messages.addListener(wolves, "Opened");
  messages.removeListener(wolves);
  messages.send("Killed", "Wolf");
  messages.send("Opened", "Box");
  EXPECT_TRUE(heard.empty()) << "removed from every message";
}

TEST_F(MessageSystemTest, ListenersMayChangeTheListWhileAMessageIsDelivered) {
  Ear first(heard, "first");
  Ear second(heard, "second");
  auto late = std::make_unique<Ear>(heard, "late");
  auto gone = std::make_unique<Ear>(heard, "gone");
  first.reaction = [&](const MessageArgs&) {
    messages.removeListener(second);
    messages.addListener(*late, "Ping");
    gone.reset();
  };
  messages.addListener(first, "Ping");
  messages.addListener(*gone, "Ping");
  messages.addListener(second, "Ping");
  messages.send("Ping", "");
  EXPECT_EQ(heard, (std::vector<std::string>{"first:Ping/"})) << "removed and destroyed ones are skipped";
  heard.clear();
  messages.send("Ping", "");
  EXPECT_EQ(heard, (std::vector<std::string>{"first:Ping/", "late:Ping/"}));
  EXPECT_EQ(messages.listenerCount(), 2u);
}

TEST_F(MessageSystemTest, ListenersThatAnswerEachOtherStopAtTheNestingLimit) {
  Ear echo(heard, "echo");
  echo.reaction = [&](const MessageArgs&) { messages.send("Ping", ""); };
  messages.addListener(echo, "Ping");
  messages.send("Ping", "");
  EXPECT_EQ(heard.size(), static_cast<std::size_t>(MessageSystem::kMaxNesting));
  EXPECT_TRUE(env.log().containsFragment("MessageSystem: dropped \"Ping\""));
}

TEST_F(MessageSystemTest, ASenderSendsItsConfiguredMessagesByPosition) {
  GameObject* car = GameObject::create("Car");
  auto* sender = car->addComponent<MessageSender>();
  sender->messagesToSend = {{"Hit", "Car", {}}, {"Broken", "Car", 2}};
  Ear ear(heard, "ear");
  const Object* from = nullptr;
  std::optional<int> value;
  ear.reaction = [&](const MessageArgs& message) {
    from = message.sender.get();
    value = message.intValue(0);
  };
  messages.addListener(ear, "Broken");
  messages.addListener(ear, "Hit");
  sender->sendMessage(1);
  EXPECT_EQ(from, car);
  EXPECT_EQ(value, 2);
  sender->sendMessage(0);
  EXPECT_EQ(value, std::nullopt) << "no value configured, none sent";
  sender->sendMessage(2);
  sender->sendMessage(-1);
  EXPECT_EQ(heard, (std::vector<std::string>{"ear:Broken/Car", "ear:Hit/Car"}));
  EXPECT_TRUE(env.log().containsFragment("MessageSender on Car: no message 2 of 2"));
  EXPECT_TRUE(env.log().containsFragment("MessageSender on Car: no message -1 of 2"));
}

}  // namespace
}  // namespace dogsim::test
