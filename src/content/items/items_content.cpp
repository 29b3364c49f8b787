/*
 * Registers the outdoor items' sounds and then their templates; scene item builders look clips up
 * by path, so the sounds must exist before a builder runs.
 */
#include "content/items/items_content.h"

#include "content/items/bird_templates.h"
#include "content/items/door_templates.h"
#include "content/items/item_sounds.h"
#include "content/items/prop_templates.h"
#include "content/items/scene_item_templates.h"

namespace dogsim {

void registerItemsContent(Resources& resources) {
  item_sounds::registerItemSounds(resources);
  registerSceneItemTemplates(resources);
  registerDoorTemplates(resources);
  registerBirdTemplates(resources);
  registerPropTemplates(resources);
}

}  // namespace dogsim
