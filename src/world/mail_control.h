#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Animator;
class GameObject;
class Text;

/// A mailbox: the dog walks up, the box opens and shows its letter, and two
/// seconds later a panel shows one of the tips at random until it is closed.
class MailControl : public Behaviour {
 public:
  static constexpr float kLetterSeconds = 2.0f;

  bool IsPlay = false;
  Ref<Animator> MailBoxAni;
  /// The letter.
  Ref<GameObject> Mail;
  /// The tip panel.
  Ref<GameObject> MailPanel;
  Ref<Text> TipsText;
  std::vector<std::string> Tips{"Walking freely in the town", "Complete the quest to get coins",
                                "Find something interesting"};

  void OnTriggerEnter(Collider& other) override;
  /// The tip panel's close button.
  void HideMail();

 private:
  Routine ShowTipLater();
  void ShowRandomTip();
};

}  // namespace dogsim
