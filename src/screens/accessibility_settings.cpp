#include "screens/accessibility_settings.h"

#include <iterator>
#include <memory>

#include "core/player_prefs_key.h"
#include "petcare/care_style.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_module.h"
#include "platform/ui/text.h"

namespace dogsim {
namespace {

static_assert(std::size(AccessibilitySettings::kTextScales) == PlayerPrefsKey::TEXT_SIZE_STEPS);

// Takes part in the engine's scene loading so that every new scene starts
// with the stored settings, whatever changed the store before it.
class AccessibilityModule final : public EngineModule {
 public:
  void sceneLoaded(Scene& /*scene*/) override { AccessibilitySettings::Apply(); }
};

}  // namespace

void AccessibilitySettings::SetTextSize(int step) {
  PlayerPrefsKey::TextSizeStep(step);
  Apply();
}

int AccessibilitySettings::TextSize() { return PlayerPrefsKey::TextSizeStep(); }

void AccessibilitySettings::SetColourBlindPalette(bool on) {
  PlayerPrefsKey::ColourBlindPalette(on);
  Apply();
}

bool AccessibilitySettings::ColourBlindPalette() { return PlayerPrefsKey::ColourBlindPalette(); }

void AccessibilitySettings::Install(Engine& engine) {
  if (engine.findModule<AccessibilityModule>() == nullptr) {
    engine.installModule(std::make_unique<AccessibilityModule>());
  }
  Apply();
}

void AccessibilitySettings::Apply() {
  Text::setSizeScale(kTextScales[TextSize()]);
  CareStyle::SetColourBlindSafe(ColourBlindPalette());
}

}  // namespace dogsim
