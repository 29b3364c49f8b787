#include "world/mail_control.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "world/dog_lookup.h"
#include "world/quest_message.h"

namespace dogsim {
namespace {

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->setActive(active);
}

}  // namespace

void MailControl::OnTriggerEnter(Collider& other) {
  if (IsPlay || DogControllerOf(other) == nullptr) return;
  IsPlay = true;
  if (Animator* box = MailBoxAni.get()) box->setTrigger("Open");
  SetActive(Mail.get(), true);
  startRoutine(ShowTipLater());
}

Routine MailControl::ShowTipLater() {
  co_await WaitForSeconds(kLetterSeconds);
  SetActive(Mail.get(), false);
  SetActive(MailPanel.get(), true);
  ShowRandomTip();
}

void MailControl::ShowRandomTip() {
  Text* label = TipsText.get();
  if (label == nullptr) return;
  if (Tips.empty()) {
    Log::warning("[MailControl] " + gameObject().name() + " has no tips to show");
    return;
  }
  label->setText(Tips[static_cast<std::size_t>(Random::range(0, static_cast<int>(Tips.size())))]);
}

void MailControl::HideMail() {
  SetActive(MailPanel.get(), false);
  IsPlay = false;
  SendQuestMessage(*this, 0);
}

}  // namespace dogsim
