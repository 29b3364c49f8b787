#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Text;
class Toggle;

/// The settings panel's rows for the player's own needs: the text size, the
/// colour-blind-safe colours, and taking the save to another device (export
/// to and import from the data folder's save file, with the outcome shown).
class PlayerOptionsControls : public Behaviour {
 public:
  /// Shows the current step: "Normal", "Large" or "Largest".
  Ref<Text> textSizeLabel;
  Ref<Toggle> colourBlindToggle;
  /// The outcome of the last export or import, in the player's words.
  Ref<Text> saveTransferText;

  /// Each press goes one step larger, and from the largest back to normal.
  void CycleTextSize();
  void OnColourBlindToggleChange(bool on);
  void ExportSave();
  void ImportSave();

  /// The rows show the stored settings whenever the panel opens.
  void OnEnable() override;

 private:
  void ShowTextSize();
  void ShowTransferResult(const std::string& result);
};

}  // namespace dogsim
