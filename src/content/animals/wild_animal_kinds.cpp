/*
 * Holds the fixed table that sets the wild animals apart: figure, strength, reward, speeds and
 * reaction to the dog. The figures reuse the dog's look settings with other proportions and
 * colours, so an animal needs no model of its own. The table is built once, on first use, and
 * shared by reference from then on.
 */
#include "content/animals/wild_animal_kinds.h"

namespace dogsim::wild_animal_kinds {
namespace {

using State = SceneWildAnimalAction::State;

// Legs longer than the body is high (0.8 against 0.5) and a stub of a tail set this figure apart
// from a dog's.
DogLook DeerLook() {
  DogLook look;
  look.coat = Color::hex(0xA1673F);
  look.markings = Color::hex(0xF3E5D0);
  look.pattern = CoatPattern::Spots;
  look.bodyLength = 1.15f;
  look.bodyHeight = 0.5f;
  look.legLength = 0.8f;
  look.headSize = 0.36f;
  look.snoutLength = 0.2f;
  look.ears = EarStyle::Pointed;
  look.earSize = 1.3f;
  look.tail = TailStyle::Stub;
  look.tailLength = 0.15f;
  return look;
}

// The reverse of the deer: a deep body (0.62) on short legs (0.3), with the largest head of the
// three.
DogLook BoarLook() {
  DogLook look;
  look.coat = Color::hex(0x5D4037);
  look.markings = Color::hex(0x3E2723);
  look.pattern = CoatPattern::Saddle;
  look.bodyLength = 1.05f;
  look.bodyHeight = 0.62f;
  look.legLength = 0.3f;
  look.headSize = 0.46f;
  look.snoutLength = 0.32f;
  look.ears = EarStyle::Pointed;
  look.earSize = 0.7f;
  look.tail = TailStyle::Curled;
  look.tailLength = 0.2f;
  return look;
}

DogLook FoxLook() {
  DogLook look;
  look.coat = Color::hex(0xE66A1F);
  look.markings = Color::hex(0xFFF3E0);
  look.pattern = CoatPattern::Socks;
  look.bodyLength = 0.8f;
  look.bodyHeight = 0.36f;
  look.legLength = 0.34f;
  look.headSize = 0.34f;
  look.snoutLength = 0.28f;
  look.ears = EarStyle::Pointed;
  look.earSize = 1.2f;
  look.tail = TailStyle::Bushy;
  look.tailLength = 0.6f;
  return look;
}

}  // namespace

// Entries must stay in the order of the Kind enum, since its values are the indices. The fields
// are filled by position, so a new one in WildAnimalKind shifts the numbers after it in each row.
const std::array<WildAnimalKind, kCount>& all() {
  // Deer flee, boars bite from close by, foxes only follow.
  static const std::array<WildAnimalKind, kCount> kinds{{
      {"Deer", "World/Animals/Deer", "World/Spawners/Deer", DeerLook(), 60.0f, 0.0f, 2, 15, 8.0f, 0.5f, 5.0f,
       10.0f, false, State::Evade, 9.0f, 6.0f},
      {"Boar", "World/Animals/Boar", "World/Spawners/Boar", BoarLook(), 120.0f, 2.0f, 4, 30, 0.4f, 4.0f, 1.8f,
       12.0f, false, State::Pursue, 10.0f, 4.0f},
      {"Fox", "World/Animals/Fox", "World/Spawners/Fox", FoxLook(), 40.0f, 0.0f, 1, 10, 0.4f, 4.5f, 2.5f,
       10.0f, true, State::Pursue, 12.0f, 4.5f},
  }};
  return kinds;
}

}  // namespace dogsim::wild_animal_kinds
