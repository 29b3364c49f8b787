#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace dogsim {

class Button;
class GameObject;
class Image;
class Slider;
class Text;
class TimedNotice;
class UICenterOnChild;

/// Map selection: browse the outdoor maps in a centring gallery, buy a
/// locked one with coins, watch a video for coins, and start the centred
/// map through the loading screen.
class SelectSceneUI : public Behaviour {
 public:
  Ref<Image> playerIcon;
  Ref<Text> playerLevel;
  Ref<Slider> healthSlider;
  Ref<Slider> LevelExpSlider;
  Ref<UICenterOnChild> selectManager;
  std::vector<std::string> sceneNames;
  Ref<Button> playBtn;
  Ref<Button> unlockSceneBtn;
  Ref<Text> priceText;
  std::vector<int> prices;
  Ref<GameObject> NoEnoughCoinPanel;
  Ref<GameObject> VideoPanel;
  Ref<Text> coinText;
  Ref<Button> addCoinButton;
  int currentPage = 0;
  /// Says why the unlock button cannot buy the centred map; optional.
  Ref<Text> shortOfCoinsText;
  /// A short notice, such as a video closed before its reward; optional.
  Ref<TimedNotice> notice;
  /// Per map index, shown while the map is locked; optional.
  std::vector<Ref<GameObject>> lockMarks;
  /// Per map index, shown once the map is unlocked; optional.
  std::vector<Ref<GameObject>> unlockedMarks;

  void Start() override;
  void Update() override;

  void PlayButtonClick();
  void BuyButtonClick();
  void BackGameScene();
  void PuzzleGameScene();
  void ShowVideoPanel();
  void HideVideoPanel();
  void ShowVideo();
  void UpdataCoinsLbl();

  static std::string UnlockKey(int mapIndex) { return "OutDoorLock" + std::to_string(mapIndex); }
  static bool IsMapUnlocked(int mapIndex);

 private:
  void ShowDog();
  int CentredMap() const;
  bool IsKnownMap(int mapIndex) const;
  void ShowMap(int mapIndex);
  void RefreshShortOfCoins();
  void MarkFreeMapsUnlocked();
  void ShowUnlockMarks();
  void LoadThroughLoadingScreen(const std::string& sceneName);
  Routine RefreshAddCoinButton();
};

}  // namespace dogsim
