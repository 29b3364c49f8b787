#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Button;
class Text;

/// The HUD's panel that pays a finished quest's coins and experience, once
/// or doubled after a rewarded video. Open while its object is active.
class QuestRewardPopup : public Behaviour {
 public:
  /// The panel's template, which the HUD makes when its map has no popup.
  static constexpr const char* kTemplatePath = "Quests/QuestRewardPopup";

  Ref<Text> coinAmountText;
  Ref<Text> expAmountText;
  Ref<Button> doubleButton;
  int pendingCoins = 0;
  int pendingExp = 0;

  /// Opens the popup with these amounts (replacing any waiting ones).
  void Show(int coins, int exp);
  /// Pays the waiting amounts once and closes.
  void OnClaimNormal();
  /// Pays twice the amounts after a rewarded video; with none ready, as OnClaimNormal.
  void OnClaimDouble();
  void ClosePanel();

  bool IsOpen() const;

 private:
  void Pay(int coins, int exp, std::string_view itemId, std::string_view designEvent);
  /// Counts openings, so a video's late reward pays only for the opening it was asked from.
  std::uint64_t opening_ = 0;
  bool open_ = false;
};

}  // namespace dogsim
