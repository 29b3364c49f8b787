#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dogsim {

/// One of the day's challenges: its kind (0 to 5), target, progress, coin
/// reward and whether it was claimed.
struct ChallengeData {
  int challengeId = 0;
  int targetValue = 0;
  int currentProgress = 0;
  int coinReward = 0;
  bool isClaimed = false;

  bool operator==(const ChallengeData&) const = default;
};

using ChallengeSet = std::array<ChallengeData, 3>;

/// The stored form of the day's three challenges ("DC_Data"):
/// {"challenges":[{"challengeId":2,"targetValue":3,...},...]}.
class ChallengeSetText {
 public:
  static std::string Write(const ChallengeSet& set);
  /// The same text, written over `out`, whose storage a save made at every
  /// counted kill can reuse.
  static void Write(const ChallengeSet& set, std::string& out);
  /// The three challenges of a stored text; none when the text is not such
  /// a record, holds another count, or a value no challenge can have (a
  /// kind outside 0 to 5, a target below 1, progress outside 0 to the
  /// target, a negative reward), with the reason in `error` when given.
  static std::optional<ChallengeSet> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace dogsim
