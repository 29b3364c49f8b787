/*
 * Turns the day's three challenges into JSON text and back. Writing appends the punctuation and
 * members by hand to one string, while reading goes through JsonRecord and range-checks each
 * record. Reading is all or nothing: the first bad record rejects the whole set, and a reason
 * travels back to the caller.
 */
#include "progression/challenge_data.h"

#include <array>
#include <charconv>
#include <vector>

#include "platform/storage/json_record.h"

namespace dogsim {

namespace {

constexpr int kKindCount = 6;

// The name is written unescaped, so it must hold no quote or backslash.
void AppendMember(std::string& out, std::string_view name, int value) {
  out.append(1, '"').append(name).append("\":");
  // The longest 32-bit int, -2147483648, takes eleven characters, so the conversion always fits
  // and its error code needs no test.
  std::array<char, 16> digits{};
  const std::to_chars_result written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), written.ptr);
}

std::optional<ChallengeData> FromRecord(const JsonRecord& record, std::string& error) {
  const auto id = record.integer("challengeId");
  const auto target = record.integer("targetValue");
  const auto progress = record.integer("currentProgress");
  const auto reward = record.integer("coinReward");
  const auto claimed = record.boolean("isClaimed");
  if (!id || !target || !progress || !reward || !claimed) {
    error = "a challenge lacks a member or has one of the wrong type";
    return std::nullopt;
  }
  // Progress equal to the target is a finished challenge and passes: 3 of 3 is accepted, 4 of 3 is
  // not.
  if (*id < 0 || *id >= kKindCount || *target < 1 || *progress < 0 || *progress > *target || *reward < 0) {
    error = "a challenge holds a value out of range";
    return std::nullopt;
  }
  return ChallengeData{*id, *target, *progress, *reward, *claimed};
}

}  // namespace

std::string ChallengeSetText::Write(const ChallengeSet& set) {
  std::string text;
  Write(set, text);
  return text;
}

void ChallengeSetText::Write(const ChallengeSet& set, std::string& out) {
  out.assign(R"({"challenges":[)");
  for (const ChallengeData& challenge : set) {
    // Comparing addresses singles out the first element, so commas stand only between records.
    if (&challenge != set.data()) out += ',';
    out += '{';
    AppendMember(out, "challengeId", challenge.challengeId);
    out += ',';
    AppendMember(out, "targetValue", challenge.targetValue);
    out += ',';
    AppendMember(out, "currentProgress", challenge.currentProgress);
    out += ',';
    AppendMember(out, "coinReward", challenge.coinReward);
    out.append(R"(,"isClaimed":)").append(challenge.isClaimed ? "true" : "false").append(1, '}');
  }
  out += "]}";
}

std::optional<ChallengeSet> ChallengeSetText::Read(std::string_view text, std::string* error) {
  std::string reason;
  // The lambda gathers the failure exits into one result, so the reason is copied out in a single
  // place; on success the caller's error string stays untouched.
  std::optional<ChallengeSet> set = [&]() -> std::optional<ChallengeSet> {
    const std::optional<JsonRecord> root = JsonRecord::parse(text, &reason);
    if (!root) return std::nullopt;
    const auto records = root->records("challenges");
    if (!records) {
      reason = "no list of challenges";
      return std::nullopt;
    }
    ChallengeSet result;
    if (records->size() != result.size()) {
      reason = "the list holds " + std::to_string(records->size()) + " challenges, not 3";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < result.size(); ++i) {
      const auto challenge = FromRecord((*records)[i], reason);
      if (!challenge) return std::nullopt;
      result[i] = *challenge;
    }
    return result;
  }();
  if (!set && error != nullptr) *error = reason;
  return set;
}

}  // namespace dogsim
