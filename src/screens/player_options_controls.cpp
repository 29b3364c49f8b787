#include "screens/player_options_controls.h"

#include <iterator>
#include <string>

#include "core/player_prefs_key.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "screens/accessibility_settings.h"
#include "screens/save_transfer_actions.h"

namespace dogsim {
namespace {

constexpr const char* kTextSizeNames[] = {"Normal", "Large", "Largest"};
constexpr int kTextSizeSteps = static_cast<int>(std::size(kTextSizeNames));
static_assert(kTextSizeSteps == PlayerPrefsKey::TEXT_SIZE_STEPS, "a name for every stored step");

}  // namespace

void PlayerOptionsControls::OnEnable() {
  ShowTextSize();
  if (Toggle* toggle = colourBlindToggle.get()) {
    toggle->setIsOnWithoutNotify(AccessibilitySettings::ColourBlindPalette());
  }
  ShowTransferResult("");
}

void PlayerOptionsControls::CycleTextSize() {
  AccessibilitySettings::SetTextSize((AccessibilitySettings::TextSize() + 1) % kTextSizeSteps);
  ShowTextSize();
}

void PlayerOptionsControls::OnColourBlindToggleChange(bool on) {
  AccessibilitySettings::SetColourBlindPalette(on);
}

void PlayerOptionsControls::ExportSave() { ShowTransferResult(SaveTransferActions::ExportSave()); }

void PlayerOptionsControls::ImportSave() { ShowTransferResult(SaveTransferActions::ImportSave()); }

void PlayerOptionsControls::ShowTextSize() {
  if (Text* label = textSizeLabel.get()) label->setText(kTextSizeNames[AccessibilitySettings::TextSize()]);
}

void PlayerOptionsControls::ShowTransferResult(const std::string& result) {
  if (Text* label = saveTransferText.get()) label->setText(result);
}

}  // namespace dogsim
