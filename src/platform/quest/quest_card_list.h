#pragma once

#include <functional>
#include <string>

#include "platform/engine/color.h"
#include "platform/ui/ui_types.h"

namespace dogsim {

class GameObject;
class Quest;
class QuestCounter;
class Transform;

/// Fills the content of a quest window's scroll list from the top down:
/// headings, notes and one card per quest with its title, state,
/// description, counters with their goals and rewards.
class QuestCardList {
 public:
  QuestCardList(Transform& content, float width) : content_(&content), width_(width) {}

  void addHeading(const std::string& text);
  void addNote(const std::string& text);
  /// The card "Quest_" + id; with an accept action it ends in the button
  /// "Accept_" + id.
  void addQuestCard(const Quest& quest, std::function<void()> onAccept = {});
  /// The height of everything added so far.
  float height() const { return cursor_; }

  /// "Rewards: 50 Coins, 20 XP" from the quest's icon items; empty without any.
  static std::string rewardsText(const Quest& quest);

 private:
  // Each adds a piece to the card at `y` from its top and returns the y below it.
  float addTitleRow(GameObject& card, const Quest& quest);
  float addText(GameObject& card, const std::string& name, const std::string& text, float y, FontStyle style,
                Color color);
  float addCounter(GameObject& card, const QuestCounter& counter, float y);
  float addAcceptButton(GameObject& card, const std::string& questId, std::function<void()> onAccept,
                        float y);
  float innerWidth() const;

  Transform* content_;
  float width_;
  float cursor_ = 0.0f;
};

}  // namespace dogsim
