/*
 * Declares the check-in overlay, which holds references to its widgets and hands opening, closing
 * and toggling to a FallbackPanel. The manager's change event reaches it through a subscription
 * that lasts from enable to disable.
 */
#pragma once

#include <array>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "screens/fallback_panel.h"

namespace dogsim {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

/// The home screen's seven-day check-in overlay: the seven day tiles (done,
/// today, locked) and the two claim buttons.
class DailyCheckInUI : public Behaviour {
 public:
  static Ref<DailyCheckInUI> Instance;
  // Has to agree with DailyCheckInConfig::TotalDays, because the tile index is also used on the
  // reward table.
  static constexpr std::size_t kDays = 7;
  /// The painted lock of a locked day; DejaVu, the game's font, has no lock.
  static constexpr const char* kLockSprite = "Growth/Icons/Lock";

  Ref<GameObject> panelInstance;
  // In this and the following arrays the index is day - 1, so one index reaches all parts of a
  // tile. Entries stay empty for parts that a template lacks.
  std::array<Ref<GameObject>, kDays> dayItems;
  std::array<Ref<Image>, kDays> dayBackgrounds;
  std::array<Ref<Text>, kDays> dayLabels;
  std::array<Ref<Text>, kDays> rewardAmounts;
  std::array<Ref<Text>, kDays> bonusLabels;
  std::array<Ref<Image>, kDays> rewardIcons;
  std::array<Ref<GameObject>, kDays> checkMarks;
  std::array<Ref<GameObject>, kDays> todayGlows;
  std::array<Ref<GameObject>, kDays> lockIcons;
  Ref<Button> claimButton;
  Ref<Button> claimDoubleButton;
  Ref<Button> closeButton;
  Ref<Button> overlayButton;
  Ref<Text> streakInfoText;

  DailyCheckInUI();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool isOpen() const { return panel_.isOpen(); }
  void OpenPanel() { panel_.OpenPanel(); }
  void ClosePanel() { panel_.ClosePanel(); }
  void TogglePanel() { panel_.TogglePanel(); }
  void RefreshUI();

 private:
  void BindPanel(GameObject& panel);
  GameObject* CreateFallbackPanel(Transform& canvas);
  void CreateFallbackDayItem(Transform& body, std::size_t index);
  void WirePanel();
  void RefreshDay(std::size_t index, int currentDay, bool claimed);

  FallbackPanel panel_;
  // Zero means not subscribed; OnEnable and OnDisable both test it.
  Event<>::Handle stateChanged_ = 0;
};

}  // namespace dogsim
