/*
 * Tries the collider's own object first and asks RootContacts for the root only when that tag does
 * not match.
 */
#include "world/contact_tag.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/root_contacts.h"

namespace dogsim {

bool ContactHasTag(const Collider& collider, std::string_view tag) {
  return collider.gameObject().compareTag(tag) || RootContacts::rootOf(collider).compareTag(tag);
}

}  // namespace dogsim
