// Feeds arbitrary text to the reader of the stored daily challenges: it must
// never crash, a refusal must say why, and an accepted set must hold only
// values the game can show and pay, and read back the same once written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "progression/challenge_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto set = dogsim::ChallengeSetText::Read(text, &error);
  if (!set) {
    dogsim::fuzz::require(!error.empty(), "a refused set says why");
    return 0;
  }
  for (const dogsim::ChallengeData& challenge : *set) {
    dogsim::fuzz::require(challenge.challengeId >= 0 && challenge.challengeId < 6, "a known kind");
    dogsim::fuzz::require(challenge.targetValue >= 1, "a reachable target");
    dogsim::fuzz::require(
        challenge.currentProgress >= 0 && challenge.currentProgress <= challenge.targetValue,
        "progress within the target");
    dogsim::fuzz::require(challenge.coinReward >= 0, "no negative reward");
  }
  const auto again = dogsim::ChallengeSetText::Read(dogsim::ChallengeSetText::Write(*set));
  dogsim::fuzz::require(again && *again == *set, "a written set reads back the same");
  return 0;
}
