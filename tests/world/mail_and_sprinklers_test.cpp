/*
 * Checks two zones that react to the dog walking in. The mailbox shows a letter, swaps it after a
 * fixed delay for a panel with a tip, and sends its message when the panel is closed; the
 * sprinkler swaps its small spray for the big one and sends its message once. Both are placed at
 * the origin and driven by dog movement, with time and clicks added for the mailbox.
 */
#include "platform/ui/text.h"
#include "world/mail_control.h"
#include "world/sprinklers_control.h"
#include "world/zone_fixture.h"

namespace dogsim::test {
namespace {

using Mailbox = ZoneFixture;

TEST_F(Mailbox, TheLetterTurnsIntoATipAfterTwoSecondsUntilClosed) {
  GameObject& box = Place("World/Zones/Mailbox", {0.0f, 0.0f, 0.0f});
  auto& mail = *box.getComponent<MailControl>();
  MoveDog({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(mail.IsPlay);
  EXPECT_TRUE(Showing("Mail"));
  EXPECT_FALSE(Showing("MailPanel"));
  Seconds(MailControl::kLetterSeconds);
  EXPECT_FALSE(Showing("Mail"));
  ASSERT_TRUE(Showing("MailPanel"));
  const std::string tip = mail.TipsText->text();
  // The tip can be any entry of the list, so membership is checked and not a fixed text.
  EXPECT_NE(std::find(mail.Tips.begin(), mail.Tips.end(), tip), mail.Tips.end()) << tip;
  EXPECT_EQ(Heard("Mailbox(Clone):0"), 0) << "told when the tip is closed";
  ASSERT_TRUE(Click("MailCloseBtn"));
  EXPECT_FALSE(Showing("MailPanel"));
  EXPECT_FALSE(mail.IsPlay);
  EXPECT_EQ(Heard("Mailbox(Clone):0"), 1);
}

TEST_F(Mailbox, TheBoxOpensOncePerVisitWhileItsTipShows) {
  GameObject& box = Place("World/Zones/Mailbox", {0.0f, 0.0f, 0.0f});
  auto& mail = *box.getComponent<MailControl>();
  // With a single entry the choice is certain, so the text can be compared exactly at the end.
  mail.Tips = {"Only tip"};
  MoveDog({0.0f, 0.0f, 0.0f});
  Seconds(MailControl::kLetterSeconds);
  MoveDogAway();
  MoveDog({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(Showing("Mail")) << "the tip still shows, no second letter";
  ASSERT_TRUE(Click("MailCloseBtn"));
  // Closing the panel is not enough for a new letter here: the dog leaves and enters again to
  // start a new visit.
  MoveDogAway();
  MoveDog({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Showing("Mail"));
  Seconds(MailControl::kLetterSeconds);
  EXPECT_EQ(mail.TipsText->text(), "Only tip");
}

using Sprinklers = ZoneFixture;

TEST_F(Sprinklers, TheFirstRunThroughTurnsOnTheBigSprayForGood) {
  GameObject& head = Place("World/Zones/Sprinklers", {0.0f, 0.0f, 0.0f});
  auto& sprinklers = *head.getComponent<SprinklersControl>();
  EXPECT_TRUE(sprinklers.ParticleSmall->activeSelf());
  EXPECT_FALSE(sprinklers.ParticleBig->activeSelf());
  // The second visit shows that the spray does not toggle back and that no second message is sent.
  for (int visit = 0; visit < 2; ++visit) {
    MoveDog({0.0f, 0.0f, 0.0f});
    MoveDogAway();
  }
  EXPECT_FALSE(sprinklers.ParticleSmall->activeSelf());
  EXPECT_TRUE(sprinklers.ParticleBig->activeSelf());
  EXPECT_EQ(Heard("Sprinklers(Clone):0"), 1);
}

}  // namespace
}  // namespace dogsim::test
