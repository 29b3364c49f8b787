#pragma once

#include <array>
#include <string>

#include "content/dogs/dog_look.h"

namespace dogsim {

/// One dog of the roster: its catalogue values and its looks. The array
/// index is the dog index every stored key and resource path uses.
struct RosterDog {
  const char* id;
  const char* name;
  const char* description;
  int price;
  bool isFree;
  /// Small dogs get the low follow camera.
  bool small;
  DogLook look;
};

namespace dog_roster {

inline constexpr int kCount = 6;
const std::array<RosterDog, kCount>& dogs();

/// The home roster's display model, "GameScene/" + the dog's name.
std::string displayTemplatePath(int index);
/// The outdoor dog, "OutDoor/Animal" + index.
std::string outdoorTemplatePath(int index);
/// The portrait sprite, "OutDoor/Player" + index.
std::string portraitPath(int index);

/// The companion dog's looks, not one of the roster.
const DogLook& partnerLook();

}  // namespace dog_roster
}  // namespace dogsim
