#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace dogsim {

/// Culls the mesh renderers below its object as one: a sphere round the
/// object's origin that holds all of them however the joints between turn.
/// Cameras test the sphere first; while none sees it, every mesh renderer
/// below counts as unseen without a test of its own, and an animator that
/// culls its pose leaves the figure as it is. A group nested in another
/// takes the renderers below it out of the outer one.
class RendererGroup final : public Component {
 public:
  /// Radius of the sphere, in the object's own units.
  float reach = 1.0f;

  /// Sets `reach` from the mesh renderers below as they hang now: the
  /// longest chain of joints from this object to the far corner of a mesh's
  /// box, plus `slack` for joints that shift rather than turn.
  void fitReach(float slack);

  /// True while some camera saw the sphere in the last visibility pass, and
  /// before the first one.
  bool isSeen() const { return seen_; }

  /// Raised inside the visibility pass as the sphere comes into view, before
  /// the renderers below are tested, so what was left alone can catch up.
  Event<> cameIntoView;

 private:
  friend class CameraSystem;
  bool seen_ = true;
};

}  // namespace dogsim
