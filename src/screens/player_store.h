#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Button;
class GameObject;
class Text;
class TimedNotice;

/// The dog store: one card per dog to buy or choose it, the chosen dog's
/// display model beside the cards, and a video for coins.
class PlayerStore : public Behaviour {
 public:
  static Ref<PlayerStore> main;

  /// One display model per dog index; exactly one is shown.
  std::vector<Ref<GameObject>> dogs;
  Ref<GameObject> VideoPanel;
  Ref<GameObject> NoEnoughCoinPanel;
  Ref<Text> coinText;
  Ref<Button> addCoinButton;
  /// A short notice, such as a video closed before its reward; optional.
  Ref<TimedNotice> notice;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SelectDogs(int dogId);
  void NoEnoughCoin();
  void ShowVideoPanel();
  void HideVideoPanel();
  void HideNoCoinPanel();
  void ShowVideo();
  void UpdataCoinsLbl();
};

}  // namespace dogsim
