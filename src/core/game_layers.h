#pragma once

#include <array>
#include <string_view>

namespace dogsim {

/// The game's physics layers, one table of index and name. Every run names
/// them at its start, so code may ask by name (LayerMask) or by index.
class GameLayers {
 public:
  GameLayers() = delete;

  struct Entry {
    int layer;
    std::string_view name;
  };

  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  /// The dog the player plays: its body and its own triggers.
  static constexpr int Player = 8;
  static constexpr int Firehydrant = 9;
  static constexpr int Reward = 10;
  static constexpr int Lamp = 11;
  static constexpr int Obstacle = 12;
  static constexpr int FracturedObject = 13;
  static constexpr int Car = 14;
  static constexpr int Boat = 15;
  static constexpr int Animal = 16;
  /// Wild animals: their bodies and sensors, which their own ground rays pass through.
  static constexpr int Enemy = 17;

  /// The named game layers, in index order.
  static const std::array<Entry, 10> kGameLayers;

  /// The layer's name from this table ("Default" and "Water" included); empty for an unnamed one.
  static std::string_view NameOf(int layer);

  /// Gives every game layer its name for the running engine.
  static void NameAll();
};

/// Tags the game compares objects with.
namespace GameTags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view MoveProps = "MoveProps";
inline constexpr std::string_view Floor = "Floor";
}  // namespace GameTags

}  // namespace dogsim
