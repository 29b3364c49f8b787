/*
 * Lays out a scroll list of quest cards from the top down: cursor_ holds the y for the next
 * heading, note or card, and each add call moves it past what it placed. Inside a card a local y
 * does the same work, handed from helper to helper, each returning where the next piece starts. A
 * card's height is known only after its last piece, so its node starts with height 0 and is sized
 * at the end. Texts and bars are computed once from the quest, so later progress doesn't show in a
 * card already added.
 */
#include "platform/quest/quest_card_list.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_ui_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace dogsim {
namespace {

constexpr float kPadding = 28.0f;
constexpr float kGap = 12.0f;
constexpr float kCardSpacing = 24.0f;
constexpr float kStateWidth = 280.0f;
constexpr float kStateHeight = 48.0f;
constexpr float kCounterLine = 40.0f;
constexpr float kCounterValueWidth = 200.0f;
constexpr float kBarHeight = 14.0f;
constexpr Vector2 kAcceptSize{300.0f, quest_ui::kTouchTarget};

struct StateLook {
  const char* text;
  Color color;
};

StateLook lookOf(QuestState state) {
  switch (state) {
    case QuestState::WaitingToStart:
      return {"On offer", quest_ui::kCoin};
    case QuestState::Active:
      return {"In progress", quest_ui::kWarning};
    case QuestState::Successful:
      return {"Completed", quest_ui::kGood};
    case QuestState::Failed:
      return {"Failed", quest_ui::kBad};
    case QuestState::Abandoned:
      return {"Abandoned", quest_ui::kTextSecondary};
    case QuestState::Disabled:
      return {"Closed", quest_ui::kTextSecondary};
  }
  // Reached for a value with no case above; the empty label still lets the card be laid out.
  return {"", quest_ui::kText};
}

// A count of 0 shows the caption alone: 50 and "Coins" give "50 Coins", 0 and "Coins" give
// "Coins".
std::string contentText(const QuestContent& item) {
  return item.count != 0 ? std::to_string(item.count) + " " + item.caption : item.caption;
}

}  // namespace

std::string QuestCardList::rewardsText(const Quest& quest) {
  std::string rewards;
  for (const QuestContent& item : quest.offerContent()) {
    // Skipped items never touch the string, so its being empty below reliably marks the first
    // reward, which gets the prefix instead of a comma.
    if (item.kind != QuestContent::Kind::Icon || item.caption.empty()) continue;
    rewards += (rewards.empty() ? "Rewards: " : ", ") + contentText(item);
  }
  return rewards;
}

// Padding comes off both sides: a list 1000 wide leaves 944 for a card's contents.
float QuestCardList::innerWidth() const { return width_ - 2.0f * kPadding; }

void QuestCardList::addHeading(const std::string& text) {
  // Measured with the same size, style and width as the label below; if they differed, the text
  // could run into the next piece or leave a hole.
  const float height = quest_ui::TextHeight(text, quest_ui::kHeadingSize, FontStyle::Bold, width_);
  quest_ui::Label(*content_, "Heading", text, {0.0f, cursor_}, {width_, height}, quest_ui::kHeadingSize,
                  quest_ui::kText)
      .setFontStyle(FontStyle::Bold);
  cursor_ += height + kGap;
}

void QuestCardList::addNote(const std::string& text) {
  const float height = quest_ui::TextHeight(text, quest_ui::kBodySize, FontStyle::Normal, width_);
  quest_ui::Label(*content_, "Note", text, {0.0f, cursor_}, {width_, height}, quest_ui::kBodySize,
                  quest_ui::kTextSecondary);
  // A note is followed by the card spacing of 24, while a heading leaves 12 and so sits closer to
  // what comes after it.
  cursor_ += height + kCardSpacing;
}

void QuestCardList::addQuestCard(const Quest& quest, std::function<void()> onAccept) {
  GameObject& card = quest_ui::Node(*content_, "Quest_" + quest.id(), {0.0f, cursor_}, {width_, 0.0f});
  quest_ui::Rounded(card, quest_ui::kCard);
  float y = addTitleRow(card, quest);
  y = addText(card, "Description", quest.description(), y, FontStyle::Normal, quest_ui::kTextSecondary);
  for (const QuestContent& item : quest.offerContent()) {
    // Icon items are passed over here because they appear together in the rewards line further
    // down.
    if (item.kind == QuestContent::Kind::Text) {
      y = addText(card, "Offer", item.caption, y, FontStyle::Normal, quest_ui::kTextSecondary);
    }
  }
  for (const QuestCounter& counter : quest.counters()) y = addCounter(card, counter, y);
  y = addText(card, "Rewards", rewardsText(quest), y, FontStyle::Bold, quest_ui::kCoin);
  // An empty std::function tests false, so a card without an accept action gets no button and no
  // space for one.
  if (onAccept) y = addAcceptButton(card, quest.id(), std::move(onAccept), y);
  // Each piece leaves y at least one gap below itself; that last gap is replaced by the bottom
  // padding. With y at 300 the card is 300 - 12 + 28 = 316 high.
  const float height = y - kGap + kPadding;
  RectTransform::of(card).setSizeDelta({width_, height});
  cursor_ += height + kCardSpacing;
}

// Title and state share a row without overlapping: at width 1000 the title is 944 - 280 = 664 wide
// and ends at 692, where the state label begins.
float QuestCardList::addTitleRow(GameObject& card, const Quest& quest) {
  const float titleWidth = innerWidth() - kStateWidth;
  const float titleHeight =
      quest_ui::TextHeight(quest.title(), quest_ui::kHeadingSize, FontStyle::Bold, titleWidth);
  quest_ui::Label(card.transform(), "Title", quest.title(), {kPadding, kPadding}, {titleWidth, titleHeight},
                  quest_ui::kHeadingSize, quest_ui::kText)
      .setFontStyle(FontStyle::Bold);
  const StateLook look = lookOf(quest.state());
  quest_ui::Label(card.transform(), "State", look.text, {width_ - kPadding - kStateWidth, kPadding},
                  {kStateWidth, kStateHeight}, quest_ui::kBodySize, look.color, TextAnchor::UpperRight)
      .setFontStyle(FontStyle::Bold);
  // The taller of the two decides: a title 40 high gives 28 + 48 + 12 = 88, one 90 high gives 130.
  return kPadding + std::max(titleHeight, kStateHeight) + kGap;
}

float QuestCardList::addText(GameObject& card, const std::string& name, const std::string& text, float y,
                             FontStyle style, Color color) {
  // Returning y unchanged leaves no blank gap for a missing description or a quest without
  // rewards.
  if (text.empty()) return y;
  const float height = quest_ui::TextHeight(text, quest_ui::kBodySize, style, innerWidth());
  quest_ui::Label(card.transform(), name, text, {kPadding, y}, {innerWidth(), height}, quest_ui::kBodySize,
                  color)
      .setFontStyle(style);
  return y + height + kGap;
}

float QuestCardList::addAcceptButton(GameObject& card, const std::string& questId,
                                     std::function<void()> onAccept, float y) {
  quest_ui::TextButton(card.transform(), "Accept_" + questId, "Accept",
                       {width_ - kPadding - kAcceptSize.x, y}, kAcceptSize, quest_ui::kPrimary,
                       quest_ui::kPrimaryText)
      .onClick()
      .add(std::move(onAccept));
  return y + kAcceptSize.y + kGap;
}

float QuestCardList::addCounter(GameObject& card, const QuestCounter& counter, float y) {
  // Besides hiding counters without a goal, this keeps the division for the bar below from
  // dividing by zero.
  if (counter.goal() <= 0) return y;
  const float labelWidth = innerWidth() - kCounterValueWidth;
  quest_ui::Label(card.transform(), "Counter_" + counter.name(), counter.displayName(), {kPadding, y},
                  {labelWidth, kCounterLine}, quest_ui::kBodySize, quest_ui::kText);
  const std::string value = std::to_string(counter.currentValue()) + "/" + std::to_string(counter.goal());
  quest_ui::Label(card.transform(), "Progress_" + counter.name(), value, {kPadding + labelWidth, y},
                  {kCounterValueWidth, kCounterLine}, quest_ui::kBodySize, quest_ui::kText,
                  TextAnchor::UpperRight);
  y += kCounterLine + 6.0f;
  GameObject& track = quest_ui::Node(card.transform(), "Bar", {kPadding, y}, {innerWidth(), kBarHeight});
  quest_ui::Rounded(track, quest_ui::kBarTrack).setRaycastTarget(false);
  // Both sides are cast because integer division would give 0 until the goal is reached. A count
  // of 2 of 5 fills 0.4 of the bar; 7 of 5 reads "7/5" above a bar that is just full.
  const float share =
      std::clamp(static_cast<float>(counter.currentValue()) / static_cast<float>(counter.goal()), 0.0f, 1.0f);
  if (share > 0.0f) {
    GameObject& fill =
        quest_ui::Node(track.transform(), "Fill", {0.0f, 0.0f}, {innerWidth() * share, kBarHeight});
    quest_ui::Rounded(fill, quest_ui::kGood).setRaycastTarget(false);
  }
  // A counter takes 40 + 6 + 14 + 12 + 4 = 76 in all, the last 4 setting it further apart from the
  // next piece.
  return y + kBarHeight + kGap + 4.0f;
}

}  // namespace dogsim
