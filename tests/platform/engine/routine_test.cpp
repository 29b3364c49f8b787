#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

struct Runner : Behaviour {
  std::vector<std::string> steps;

  Routine Sequence() {
    steps.push_back("begin");
    co_await NextFrame();
    steps.push_back("next frame");
    co_await WaitForSeconds(1.0f);
    steps.push_back("one second");
    co_await EndOfFrame();
    steps.push_back("end of frame");
  }
  Routine Count(std::string label, int times) {
    for (int i = 0; i < times; ++i) {
      steps.push_back(label);
      co_await NextFrame();
    }
  }
  Routine Parent() {
    steps.push_back("parent");
    co_await Count("child", 2);
    steps.push_back("parent again");
  }
  Routine Bump(int& counter, int times) {
    for (int i = 0; i < times; ++i) {
      ++counter;
      steps.push_back("bump");
      co_await NextFrame();
    }
  }
  Routine ParentOfBump() {
    int counter = 0;  // the child writes into the parent's own frame
    co_await Bump(counter, 10);
    steps.push_back("parent again");
  }
  Routine StopSelfThenAwait(const RoutineId* self) {
    int counter = 0;
    co_await NextFrame();
    stopRoutine(*self);
    co_await Bump(counter, 10);
  }
  Routine Realtime() {
    co_await WaitForSecondsRealtime(0.5f);
    steps.push_back("real");
  }
  Routine Until(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    steps.push_back("until");
  }
  Routine Tally(const void** where, std::vector<int>* totals) {
    int tally = 0;
    *where = &tally;
    for (int i = 0; i < 3; ++i) {
      ++tally;
      co_await NextFrame();
    }
    totals->push_back(tally);
  }
  void LateUpdate() override { steps.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
 protected:
  test::TestEngine t;
  GameObject* object = GameObject::create("Runner");
  Runner* runner = object->addComponent<Runner>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesAfterUpdate) {
  runner->startRoutine(runner->Sequence());
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"}));
  t.frames(1);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "next frame", "late"}));
  runner->steps.clear();
  t.seconds(1.0f, 0.25f);
  EXPECT_EQ(runner->steps,
            (std::vector<std::string>{"late", "late", "late", "one second", "late", "end of frame"}));
  EXPECT_EQ(runner->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, GameTimeWaitsStopWhileTheTimeScaleIsZeroButRealTimeWaitsDoNot) {
  runner->startRoutine(runner->Sequence());
  runner->startRoutine(runner->Realtime());
  t.frames(1);
  Time::setTimeScale(0.0f);
  t.seconds(2.0f);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "one second"), 0);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "real"), 1);
}

TEST_F(RoutineTest, SeveralRoutinesOfOneOwnerRunSideBySide) {
  runner->startRoutine(runner->Count("a", 2));
  runner->startRoutine(runner->Count("b", 2));
  t.frames(2);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"a", "b", "a", "b", "late", "late"}));
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItToFinish) {
  runner->startRoutine(runner->Parent());
  t.frames(3);
  EXPECT_EQ(runner->steps,
            (std::vector<std::string>{"parent", "child", "child", "late", "late", "parent again", "late"}));
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrame) {
  bool flag = false;
  runner->startRoutine(runner->Until(&flag));
  t.frames(3);
  EXPECT_EQ(runner->runningRoutineCount(), 1);
  flag = true;
  t.frames(1);
  EXPECT_EQ(runner->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  runner->startRoutine(runner->Count("tick", 100));
  t.frames(2);
  object->setActive(false);
  object->setActive(true);
  t.frames(2);
  EXPECT_EQ(runner->runningRoutineCount(), 0);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "tick"), 3);

  runner->startRoutine(runner->Count("again", 100));
  Object::Destroy(object);
  t.frames(2);
  EXPECT_EQ(t.engine().routines().countOf(*runner), 0);
}

TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItAwaits) {
  RoutineId parent = runner->startRoutine(runner->ParentOfBump());
  t.frames(2);
  runner->stopRoutine(parent);
  t.frames(3);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "bump"), 3);
  EXPECT_EQ(runner->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, ARoutineThatStoppedItselfTakesWhatItAwaitsWithIt) {
  RoutineId self;
  self = runner->startRoutine(runner->StopSelfThenAwait(&self));
  t.frames(4);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "bump"), 1);
  EXPECT_EQ(runner->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
  runner->startRoutine(runner->Count("tick", 3));
  runner->setEnabled(false);
  t.frames(3);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "tick"), 3);
}

TEST_F(RoutineTest, NotStartedOnAnInactiveObject) {
  object->setActive(false);
  EXPECT_FALSE(runner->startRoutine(runner->Count("tick", 1)));
  EXPECT_TRUE(runner->steps.empty());
  EXPECT_TRUE(t.log().containsFragment("inactive"));
}

TEST_F(RoutineTest, AnEndedRoutinesStorageServesTheNextOneWithFreshLocals) {
  const void* first = nullptr;
  const void* second = nullptr;
  const void* beside = nullptr;
  std::vector<int> totals;
  runner->startRoutine(runner->Tally(&first, &totals));
  t.frames(4);
  runner->startRoutine(runner->Tally(&second, &totals));
  runner->startRoutine(runner->Tally(&beside, &totals));
  t.frames(4);
  EXPECT_EQ(second, first);
  EXPECT_NE(beside, second);
  EXPECT_EQ(totals, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(runner->runningRoutineCount(), 0);
}

}  // namespace
}  // namespace dogsim
