#include "content/maps/maps_content.h"

#include <string>

#include "content/maps/map_builder.h"
#include "content/quests/quests_content.h"
#include "content/maps/map_layouts.h"
#include "content/maps/map_previews.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite.h"
#include "world/map_list.h"

namespace dogsim {
namespace {

struct MapContent {
  std::string_view sceneName;
  MapLayout (*layout)();
  std::shared_ptr<Sprite> (*preview)(const std::string& path);
};

constexpr MapContent kMaps[] = {
    {"Town", townLayout, map_previews::town},
    {"Lakeside", lakesideLayout, map_previews::lakeside},
    {"SnowValley", snowValleyLayout, map_previews::snowValley},
};

const MapContent* contentOf(std::string_view sceneName) {
  for (const MapContent& map : kMaps) {
    if (map.sceneName == sceneName) return &map;
  }
  Log::error("Map list: no layout for the map '" + std::string(sceneName) + "'");
  return nullptr;
}

}  // namespace

void registerMapScenes(SceneManager& scenes) {
  for (const MapEntry& entry : MapList::maps()) {
    if (const MapContent* map = contentOf(entry.sceneName)) {
      scenes.registerScene(std::string(entry.sceneName), [map](Scene&) { buildMap(map->layout()); });
    }
  }
}

void registerMapsContent(Resources& resources) {
  registerQuestsContent(resources);
  for (const MapEntry& entry : MapList::maps()) {
    if (const MapContent* map = contentOf(entry.sceneName)) {
      const std::string path(entry.previewPicture);
      resources.add<Sprite>(path, map->preview(path));
    }
  }
}

}  // namespace dogsim
