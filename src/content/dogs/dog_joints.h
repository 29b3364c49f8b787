#pragma once

/// The joints of a dog's figure by name, as its clips address them.
namespace dogsim::dog_joints {

inline constexpr const char* kHips = "Hips";
inline constexpr const char* kShoulders = "Shoulders";
inline constexpr const char* kNeck = "Neck";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kJaw = "Jaw";
inline constexpr const char* kEarLeft = "EarLeft";
inline constexpr const char* kEarRight = "EarRight";
inline constexpr const char* kTail = "Tail";

/// The four legs, front left first; each has a knee below it and a paw below that.
inline constexpr const char* kLegs[4] = {"LegFrontLeft", "LegFrontRight", "LegBackLeft", "LegBackRight"};
inline constexpr const char* kKnees[4] = {"KneeFrontLeft", "KneeFrontRight", "KneeBackLeft", "KneeBackRight"};
inline constexpr const char* kPaws[4] = {"PawFrontLeft", "PawFrontRight", "PawBackLeft", "PawBackRight"};

}  // namespace dogsim::dog_joints
