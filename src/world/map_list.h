#pragma once

#include <span>
#include <string_view>

namespace dogsim {

/// One outdoor map as map selection offers it.
struct MapEntry {
  /// The scene the loading screen loads for it.
  std::string_view sceneName;
  std::string_view title;
  /// Coins to unlock it; 0 marks a free map.
  int price = 0;
  /// The sprite path of its picture in the gallery.
  std::string_view previewPicture;
};

/// The outdoor maps in gallery order; the first one is free and is where
/// the game goes when no map has been chosen.
class MapList {
 public:
  static std::span<const MapEntry> maps();
  static const MapEntry& first();
  /// The map's index in the gallery; -1 when no map has that scene name.
  static int indexOf(std::string_view sceneName);
};

}  // namespace dogsim
