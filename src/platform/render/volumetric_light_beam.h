#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace dogsim {

class GameObject;
class MeshRenderer;

/// A cone of light hanging down from its object (a street lamp's glow in
/// the night air): an open cone along the object's down direction, drawn
/// additively, brightest at the lamp and fading away from it and towards
/// its edges. It can be switched on and off; off, nothing of it is drawn.
class VolumetricLightBeam final : public Component {
 public:
  /// The light's colour; the alpha is how bright the beam is (0..1).
  Color color = Color::hex(0xFFE7A8, 0.45f);
  /// From the lamp to where the beam has faded out, in metres.
  float length = 5.0f;
  /// The cone's radius at the lamp and at its far end.
  float startRadius = 0.15f;
  float endRadius = 1.8f;
  /// Shown while the beam is on (the lamp's bright bulb), optional.
  Ref<GameObject> glow;

  /// Builds the cone (a mesh filter and renderer on its object) at Awake.
  void Awake() override;

  void switchOn() { setOn(true); }
  void switchOff() { setOn(false); }
  void setOn(bool on);
  bool isOn() const { return on_; }

 private:
  void buildCone();
  void apply();

  Ref<MeshRenderer> renderer_;
  bool on_ = true;
};

}  // namespace dogsim
