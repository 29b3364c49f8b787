/*
 * Holds the fixed table of roster dogs and the companion's look, and derives resource paths from a
 * dog's index. The code that registers portraits and templates and the code that looks them up
 * both use these path functions, so the two sides agree. An index must lie between 0 and kCount -
 * 1, as it is used without a check. The order of the table is part of the data: moving a dog
 * changes its numbered paths.
 */
#include "content/dogs/dog_roster.h"

namespace dogsim::dog_roster {
namespace {

// Each dog differs at a glance in size, colours, ears, tail, snout and coat.
const std::array<RosterDog, kCount> kDogs = {{
    {"biscuit",
     "Biscuit",
     "A golden all-rounder who loves everyone.",
     0,
     true,
     false,
     {Color::hex(0xE0A458), Color::hex(0xF5DEB3), CoatPattern::Plain, 0.95f, 0.5f, 0.42f, 0.42f, 0.24f,
      EarStyle::Floppy, 1.0f, TailStyle::Bushy, 0.5f}},
    {"pepper",
     "Pepper",
     "Spotted, quick and never tired.",
     300,
     false,
     false,
     {Color::hex(0xFAFAFA), Color::hex(0x212121), CoatPattern::Spots, 0.9f, 0.44f, 0.48f, 0.38f, 0.26f,
      EarStyle::Floppy, 0.85f, TailStyle::Long, 0.5f}},
    {"ranger",
     "Ranger",
     "A big guard dog with a dark saddle.",
     500,
     false,
     false,
     {Color::hex(0xC68642), Color::hex(0x2B211C), CoatPattern::Saddle, 1.1f, 0.56f, 0.5f, 0.46f, 0.3f,
      EarStyle::Pointed, 1.15f, TailStyle::Bushy, 0.55f}},
    {"nugget",
     "Nugget",
     "Short legs, big ears, bigger heart.",
     400,
     false,
     true,
     {Color::hex(0xE67E22), Color::hex(0xFFFFFF), CoatPattern::Socks, 0.8f, 0.42f, 0.2f, 0.4f, 0.2f,
      EarStyle::Pointed, 1.35f, TailStyle::Stub, 0.12f}},
    {"frost",
     "Frost",
     "A snow dog with a masked face and a curled tail.",
     800,
     false,
     false,
     {Color::hex(0x78909C), Color::hex(0xF5F5F5), CoatPattern::Mask, 1.0f, 0.52f, 0.46f, 0.44f, 0.32f,
      EarStyle::Pointed, 0.8f, TailStyle::Curled, 0.45f}},
    {"cocoa",
     "Cocoa",
     "A long, low chocolate pup with velvet ears.",
     600,
     false,
     true,
     {Color::hex(0x6D4C41), Color::hex(0xD7A86E), CoatPattern::Plain, 0.86f, 0.34f, 0.16f, 0.34f, 0.22f,
      EarStyle::Floppy, 1.3f, TailStyle::Long, 0.36f}},
}};

// The values are matched to DogLook's fields by position, here and in the roster table. A field
// inserted in the middle of DogLook would shift the later values, and neighbouring floats would
// still compile.
const DogLook kPartner{Color::hex(0xBCAAA4),
                       Color::hex(0x5D4037),
                       CoatPattern::Spots,
                       0.85f,
                       0.44f,
                       0.36f,
                       0.4f,
                       0.22f,
                       EarStyle::Floppy,
                       1.1f,
                       TailStyle::Long,
                       0.42f};

}  // namespace

// The table lives as long as the program, so callers may keep references to its entries.
const std::array<RosterDog, kCount>& dogs() { return kDogs; }

// Built from the display name, not the id: index 0 gives "GameScene/Biscuit". Renaming a dog
// therefore moves its template, and two dogs must not share a name.
std::string displayTemplatePath(int index) {
  return std::string("GameScene/") + kDogs[static_cast<std::size_t>(index)].name;
}

// Index 3 gives "OutDoor/Animal3".
std::string outdoorTemplatePath(int index) { return "OutDoor/Animal" + std::to_string(index); }

std::string portraitPath(int index) { return "OutDoor/Player" + std::to_string(index); }

const DogLook& partnerLook() { return kPartner; }

}  // namespace dogsim::dog_roster
