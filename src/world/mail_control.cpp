/*
 * Runs one mailbox visit at a time: contact with the dog shows the letter, a routine swaps it for
 * the tip panel, and HideMail closes that. IsPlay stays set from the contact until HideMail, so
 * walking in and out meanwhile starts nothing.
 */
#include "world/mail_control.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "screens/panel_controls.h"
#include "world/dog_lookup.h"
#include "world/quest_message.h"

namespace dogsim {
void MailControl::OnTriggerEnter(Collider& other) {
  if (IsPlay || DogControllerOf(other) == nullptr) return;
  IsPlay = true;
  if (Animator* box = MailBoxAni.get()) box->setTrigger("Open");
  panel_controls::SetShown(Mail.get(), true);
  startRoutine(ShowTipLater());
}

Routine MailControl::ShowTipLater() {
  co_await WaitForSeconds(kLetterSeconds);
  panel_controls::SetShown(Mail.get(), false);
  panel_controls::SetShown(MailPanel.get(), true);
  ShowRandomTip();
}

void MailControl::ShowRandomTip() {
  Text* label = TipsText.get();
  if (label == nullptr) return;
  // There is no index to draw from an empty list. The panel is already open by now, and the label
  // keeps the text it had.
  if (Tips.empty()) {
    Log::warning("[MailControl] " + gameObject().name() + " has no tips to show");
    return;
  }
  label->setText(Tips[static_cast<std::size_t>(Random::range(0, static_cast<int>(Tips.size())))]);
}

void MailControl::HideMail() {
  panel_controls::SetShown(MailPanel.get(), false);
  IsPlay = false;
  SendQuestMessage(*this, 0);
}

}  // namespace dogsim
