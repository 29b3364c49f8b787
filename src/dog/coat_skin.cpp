/*
 * Sets the coat on each listed renderer and passes over empty references.
 */
#include "dog/coat_skin.h"

#include "platform/render/mesh_renderer.h"

namespace dogsim {

void CoatSkin::wear(const Material& coat) const {
  for (const Ref<MeshRenderer>& renderer : renderers) {
    if (MeshRenderer* r = renderer.get()) r->material = coat;
  }
}

}  // namespace dogsim
