#pragma once

namespace dogsim {

class Resources;

/// The dog store panel template "Store/PlayerStorePanel": one card per dog
/// of the roster, the chosen dog beside them, coins and the close button
/// "StoreCloseBtn".
void registerStoreContent(Resources& resources);

}  // namespace dogsim
