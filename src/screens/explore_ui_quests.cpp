#include "dog/player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "quests/auto_quest_acceptor.h"
#include "quests/quest_reward_notice.h"
#include "quests/quest_reward_popup.h"
#include "screens/explore_ui.h"
#include "screens/panel_lookup.h"

// The HUD's share of the quests: the automatic acceptor, the success notice
// that opens the reward, and the reward panel.
namespace dogsim {

namespace {

constexpr const char* kAcceptorName = "AutoQuestAcceptor";

GameObject* EnsureAcceptor() {
  if (AutoQuestAcceptor* existing = GameObject::findObjectOfType<AutoQuestAcceptor>()) {
    return &existing->gameObject();
  }
  GameObject* made = GameObject::create(kAcceptorName);
  made->addComponent<AutoQuestAcceptor>();
  return made;
}

/// The reward panel from its template, closed, under the HUD's canvas (or any canvas).
QuestRewardPopup* MakeRewardPopup(GameObject& hud) {
  const Template* panel = Resources::Load(QuestRewardPopup::kTemplatePath);
  Canvas* canvas = hud.getComponentInParent<Canvas>();
  if (canvas == nullptr) canvas = PanelLookup::FindMainCanvas();
  if (panel == nullptr || canvas == nullptr) return nullptr;
  GameObject* made = Resources::Instantiate(panel, &canvas->transform());
  made->setActive(false);
  return made->getComponent<QuestRewardPopup>();
}

}  // namespace

void ExploreUI::QuestSetup() {
  GameObject* acceptor = EnsureAcceptor();
  if (GameObject::findObjectOfType<QuestRewardNotice>() == nullptr) {
    acceptor->addComponent<QuestRewardNotice>();
  }
  if (!questRewardPopup) questRewardPopup = MakeRewardPopup(gameObject());
}

void ExploreUI::ShowQuestReward(int coins, int exp) {
  // Made here when the HUD's start has not made it yet.
  if (!questRewardPopup) questRewardPopup = MakeRewardPopup(gameObject());
  if (QuestRewardPopup* popup = questRewardPopup.get()) {
    popup->Show(coins, exp);
    return;
  }
  AddCoins(coins, "Quest", "Claim");
  if (exp <= 0) return;
  if (Player* dog = Player::Instance.get()) dog->AddLevelExp(static_cast<float>(exp));
}

}  // namespace dogsim
