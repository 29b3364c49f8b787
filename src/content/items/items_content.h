#pragma once

namespace dogsim {

class Resources;

/// The scene items, doors, birds and props of the outdoor maps, and their sounds.
void registerItemsContent(Resources& resources);

}  // namespace dogsim
