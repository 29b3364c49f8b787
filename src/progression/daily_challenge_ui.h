#pragma once

#include <array>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "screens/fallback_panel.h"

namespace dogsim {

class Button;
class GameObject;
class Slider;
class Text;
class Transform;

/// The overlay with today's three challenges, their progress and claim
/// buttons, and the way to the all-clear bonus; on the home screen and in
/// the maps.
class DailyChallengeUI : public Behaviour {
 public:
  static Ref<DailyChallengeUI> Instance;
  static constexpr std::size_t kRows = 3;

  Ref<GameObject> panelInstance;
  std::array<Ref<Text>, kRows> descTexts;
  std::array<Ref<Slider>, kRows> progressBars;
  std::array<Ref<Text>, kRows> progressTexts;
  std::array<Ref<Text>, kRows> rewardTexts;
  std::array<Ref<Button>, kRows> claimBtns;
  std::array<Ref<Button>, kRows> claimDoubleBtns;
  std::array<Ref<GameObject>, kRows> completedIcons;
  Ref<Slider> allProgressBar;
  Ref<Text> allProgressText;
  Ref<Text> allRewardText;
  Ref<Button> closeButton;
  Ref<Button> overlayButton;

  DailyChallengeUI();

  void Awake() override;
  void OnDestroy() override;

  bool isOpen() const { return panel_.isOpen(); }
  void OpenPanel() { panel_.OpenPanel(); }
  void ClosePanel() { panel_.ClosePanel(); }
  void TogglePanel() { panel_.TogglePanel(); }
  void RefreshUI();

 private:
  void BindPanel(GameObject& panel);
  GameObject* CreateFallbackPanel(Transform& canvas);
  void CreateFallbackItem(Transform& body, std::size_t index);
  void WirePanel();
  void RefreshRow(std::size_t index);

  FallbackPanel panel_;
};

}  // namespace dogsim
