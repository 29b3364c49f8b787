#pragma once

#include <gtest/gtest.h>

#include "content/packages/packages_content.h"
#include "platform/engine/resources.h"
#include "support/test_engine.h"
#include "world/sky_manager.h"

namespace dogsim::test {

/// A fresh engine with the packages' templates, and the map's sky made from
/// "World/Sky" with the time of day and clock speed a map would set.
class SkyFixture : public ::testing::Test {
 protected:
  SkyFixture() { registerPackagesContent(t.engine().resources()); }

  SkyManager& MakeSky(int hour, int minute, float gameMinutesPerSecond = 1.0f) {
    t.engine().beginBuild();
    GameObject* object = Resources::Instantiate(Resources::Load("World/Sky"));
    auto* sky = object->getComponent<SkyManager>();
    sky->startHour = hour;
    sky->startMinute = minute;
    sky->gameMinutesPerSecond = gameMinutesPerSecond;
    t.engine().endBuild();
    return *sky;
  }

  /// Counts each of the sky's notices.
  struct Notices {
    int night = 0;
    int day = 0;
    int hours = 0;
  };
  void Count(SkyManager& sky, Notices& notices) {
    sky.onNight.add([&notices] { ++notices.night; });
    sky.onDay.add([&notices] { ++notices.day; });
    sky.onHourPassed.add([&notices] { ++notices.hours; });
  }

  TestEngine t;
};

}  // namespace dogsim::test
