#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "screens/fallback_panel.h"

namespace dogsim {

class Button;
class GameObject;
class Slider;
class Text;
class Transform;

/// The bound controls of one achievement row; any may be missing.
struct AchItemUI {
  Ref<Text> nameText;
  Ref<Text> descText;
  Ref<Slider> progressBar;
  Ref<Text> progressText;
  Ref<Text> rewardText;
  Ref<Button> claimBtn;
  Ref<Button> claimDoubleBtn;
  Ref<GameObject> claimedIcon;
};

/// The overlay that lists the achievements with their progress, reward and
/// claim buttons: found in the scene, made from its template, or built in
/// code at the first opening.
class AchievementUI : public Behaviour {
 public:
  static Ref<AchievementUI> Instance;

  Ref<GameObject> panelInstance;
  std::vector<AchItemUI> itemUIs;
  Ref<Text> totalProgressText;
  Ref<Button> closeButton;
  Ref<Button> overlayButton;

  AchievementUI();

  void Awake() override;
  void OnDestroy() override;

  bool isOpen() const { return panel_.isOpen(); }
  void OpenPanel() { panel_.OpenPanel(); }
  void ClosePanel() { panel_.ClosePanel(); }
  void TogglePanel() { panel_.TogglePanel(); }
  void RefreshUI();

 private:
  void BindPanel(GameObject& panel);
  void BindPanelButtons(GameObject& panel);
  GameObject* CreateFallbackPanel(Transform& canvas);
  void CreateFallbackItem(Transform& parent, int index);
  void WirePanel();
  void RefreshRow(std::size_t index);

  FallbackPanel panel_;
};

}  // namespace dogsim
