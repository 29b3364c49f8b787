// Saved quest bytes come back from the store as outside input. Whatever
// they hold, reading them into a running quest must neither crash nor hang;
// refused bytes leave the quest as it was, and accepted bytes are exactly
// what saving the restored quest writes again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/engine/engine.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_serializer.h"

namespace {

/// The wolf hunt of the seeds: two counters, a start, a step, a success
/// and a failure.
dogsim::QuestDefinition seedQuest() {
  dogsim::QuestDefinition quest;
  quest.id = "WolfHunt";
  quest.title = "Wolf Trouble";
  quest.counters = {{.name = "wolves", .maxValue = 99, .goal = 5, .messages = {{"Killed", "Wolf"}}},
                    {.name = "bites", .minValue = -3, .maxValue = 3, .goal = 3, .messages = {{"Bitten"}}}};
  quest.nodes = {
      {.id = "start", .kind = dogsim::QuestNodeKind::Start, .children = {"hunt", "caught"}},
      {.id = "hunt", .conditions = {{.counter = "wolves"}}, .children = {"done"}},
      {.id = "done", .kind = dogsim::QuestNodeKind::Success},
      {.id = "caught", .kind = dogsim::QuestNodeKind::Failure, .conditions = {{.counter = "bites"}}}};
  return quest;
}

dogsim::Engine& quietEngine() {
  static dogsim::Engine engine([] {
    dogsim::EngineOptions options;
    options.echoLog = false;
    return options;
  }());
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dogsim::Engine& engine = quietEngine();
  static const dogsim::Quest asset(seedQuest());
  const std::shared_ptr<dogsim::Quest> quest = asset.clone();
  quest->setState(dogsim::QuestState::Active);
  engine.module<dogsim::MessageSystem>().send("Killed", "Wolf");
  const dogsim::QuestProgress before = quest->progress();

  const std::span<const uint8_t> bytes(data, size);
  if (!dogsim::QuestSerializer::deserialize(bytes, *quest)) {
    if (quest->progress() != before) __builtin_trap();
  } else {
    const std::vector<uint8_t> again = dogsim::QuestSerializer::serialize(*quest);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) __builtin_trap();
    for (dogsim::QuestNode& node : quest->nodes()) {
      node.stopConditionChecking();
      node.startConditionChecking();
    }
    engine.module<dogsim::MessageSystem>().send("Bitten", "");
  }
  engine.log().clear();
  return 0;
}
