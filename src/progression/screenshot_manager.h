#pragma once

#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/texture.h"

namespace dogsim {

class Button;
class GameObject;
class RawImage;
class Text;
class Transform;

/// Photographs the game view without its controls, shows the picture and
/// shares it with the game's store link; the first three shares of a day pay
/// 20 coins each. One per scene.
class ScreenshotManager : public Behaviour {
 public:
  static Ref<ScreenshotManager> Instance;

  static constexpr int SHARE_COIN_REWARD = 20;
  static constexpr int MAX_DAILY_SHARE_REWARDS = 3;
  static constexpr const char* SHARE_DATE_KEY = "ScreenshotShareDate";
  static constexpr const char* SHARE_COUNT_KEY = "ScreenshotShareCount";

  std::shared_ptr<Texture2D> currentScreenshot;
  Ref<GameObject> previewPanel;
  Ref<RawImage> previewImage;
  Ref<Text> rewardHintText;
  Ref<Button> shareButton;
  Ref<Button> closeButton;
  bool isCapturing = false;

  void Awake() override;
  void OnDestroy() override;

  void TakeScreenshot();
  void ShowPreview();
  void ClosePreview();
  void UpdateRewardHint();
  void OnShareClicked();
  void TryRewardCoins();

 private:
  Routine Capture();
  void CreatePreviewPanel();
  GameObject* CreateFallbackPanel(Transform& canvas);
  static int RewardsLeftToday();
};

}  // namespace dogsim
