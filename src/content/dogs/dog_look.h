#pragma once

#include "platform/engine/color.h"

namespace dogsim {

enum class EarStyle { Floppy, Pointed, Round };
enum class TailStyle { Long, Bushy, Curled, Stub };
/// Where the markings colour shows besides the snout.
enum class CoatPattern { Plain, Spots, Saddle, Socks, Mask };

/// How one dog looks when built from shapes; sizes in metres.
struct DogLook {
  Color coat;
  Color markings;
  CoatPattern pattern = CoatPattern::Plain;
  float bodyLength = 0.9f;
  /// Thickness of the body.
  float bodyHeight = 0.5f;
  /// From the ground to the underside of the body.
  float legLength = 0.4f;
  float headSize = 0.42f;
  float snoutLength = 0.22f;
  EarStyle ears = EarStyle::Floppy;
  float earSize = 1.0f;
  TailStyle tail = TailStyle::Long;
  float tailLength = 0.45f;
};

}  // namespace dogsim
