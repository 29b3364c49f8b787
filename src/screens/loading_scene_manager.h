#pragma once

#include <memory>

#include "platform/engine/async_operation.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;

/// The loading scene's controller: loads the scene named by
/// PlayerPrefsKey::_sceneToLoad asynchronously with activation held back,
/// moves the progress display up to the load's progress, fades to black and
/// lets the new scene in once the display is full. On the first load of a
/// launch it may put an app-open ad over the screen; it can host a native ad.
class LoadingSceneManager : public Behaviour {
 public:
  bool autoLoading = false;
  Ref<Image> Fader;
  Ref<Slider> slider;
  Ref<CanvasGroup> LoadingProgressBar;
  float ProgressBarSpeed = 2.0f;
  float ExitFadeDuration = 0.2f;
  Ref<GameObject> AdsTipsPanel;
  Ref<GameObject> LoadingObjPanel;
  Ref<RectTransform> NativeAdPlacementTarget;

  /// Moves `from` towards `to` by `amount` without passing `to`.
  static float Approach(float from, float to, float amount);

  /// Activates the fader and fades it to opaque black (`state`) or to clear
  /// over `duration` seconds; returns at once.
  void FaderOn(bool state, float duration);

  /// The value the display shows (0..1).
  float displayedProgress() const;
  bool hasShownAppOpenAd() const { return _hasShownAppOpenAd; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  virtual Routine LoadAsynchronously();
  virtual void LoadingSetup();

 private:
  void setDisplayedProgress(float value);
  void showAppOpenAdOnce();
  void renderNativeAd();
  Routine fade(float targetAlpha, float duration);

  std::shared_ptr<AsyncOperation> _asyncOperation;
  float _fillTarget = 0.0f;
  bool _hasShownAppOpenAd = false;
  bool _shouldShowAppOpenAd = false;
  /// The display when the scene has neither a slider nor a bar image.
  float displayed_ = 0.0f;
  RoutineId fadeRoutine_;
};

}  // namespace dogsim
