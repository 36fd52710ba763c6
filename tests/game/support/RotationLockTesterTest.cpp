// The rotation lock: which orientations automatic rotation may use and when the game is turned upright,
// for the device's answer, the moments it is asked again, and a failing bridge.
#include "game/support/RotationLockTester.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/OrientationSettings.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "game/support/AndroidRotationLockUtil.h"

namespace {

using engine::OrientationMode;
using engine::OrientationSettings;
using engine::Screen;
using engine::ScreenOrientation;
using game::AndroidRotationLockUtil;

// Drives the lock tester through a scripted Java bridge and reads the outcome from the static
// state of Screen and OrientationSettings. The fixture installs the bridge, then creating a scene
// with the tester, or sending focus and resume notices to the runtime, makes it ask for the
// setting. An answer of 0 leaves only portrait switched on, while 1 and -3 open all four
// orientations. Bridge and settings are shared between tests, so they are put back before and
// after each one.
const std::string kPlugin = AndroidRotationLockUtil::kPluginClass;
const std::string kHost = engine::AndroidBridge::kHostPlayerClass;
// The scripted bridge looks up its entries by class name, a dot and the member name, so this key
// has to be built from the same class constant that is registered in SetUp.
const std::string kSetting = kPlugin + ".GetAutorotateSetting";

class RotationLockTesterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrientationSettings::Reset();
    java.classes = {kPlugin, kHost};
    java.staticObjectFields[kHost + ".currentActivity"] = "the activity";
    // An unlocked device is the default answer. A test that needs the lock overwrites this entry
    // before the moment at which the tester should see it.
    java.staticIntMethods[kSetting] = 1;
    engine::JavaBridge::Install(&java);
  }
  // The order matters: the runtime goes first, so the scene and its tester are gone before the
  // bridge is. The host class outlives a single question, so it is forgotten here while the bridge
  // it came from is still installed.
  void TearDown() override {
    runtime.reset();
    AndroidRotationLockUtil::ForgetHostPlayerClass();
    engine::JavaBridge::Install(nullptr);
    OrientationSettings::Reset();
  }

  // A scene holding the tester: its creation asks the device.
  void CreateTester() {
    runtime->scenes().Configure(1, [](int, engine::Scene& scene) {
      scene.CreateGameObject("RotationLock").AddComponent<game::RotationLockTester>();
      return true;
    });
    runtime->scenes().LoadScene(0);
  }
  // Width and height have to agree with the orientation passed in, such as 1280 by 720 for either
  // landscape, because the table test later compares the screen's sides with its orientation.
  void ScreenAs(ScreenOrientation orientation, int width, int height) {
    Screen::SetSize(width, height);
    Screen::SetOrientation(orientation);
  }
  // Portrait is expected to be on in both cases; the other three switches share one value, true
  // when rotation is free and false under the lock.
  static void ExpectSwitches(bool others) {
    EXPECT_TRUE(Screen::autorotateToPortrait);
    EXPECT_EQ(Screen::autorotateToPortraitUpsideDown, others);
    EXPECT_EQ(Screen::autorotateToLandscapeLeft, others);
    EXPECT_EQ(Screen::autorotateToLandscapeRight, others);
  }

  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  // Installed by address, so it must stay alive until TearDown has uninstalled it. Members are
  // destroyed in reverse order, which would end the bridge before the runtime if TearDown did not
  // reset the runtime itself.
  engine::ScriptedJavaBridge java;
};

// Under the lock the starting orientation decides the mode. Either portrait keeps AutoRotation and
// is not turned, even upside down, whereas a landscape start becomes Fixed and upright:
// LandscapeLeft at 1280 by 720 with answer 0 ends as Portrait, taller than wide.
TEST_F(RotationLockTesterTest, TheDevicesAnswerDecidesTheOrientations) {
  const struct {
    const char* name;
    int setting;
    ScreenOrientation before;
    OrientationMode mode;
    ScreenOrientation after;
  } cases[] = {
      {"lock on in portrait", 0, ScreenOrientation::Portrait, OrientationMode::AutoRotation, ScreenOrientation::Portrait},
      {"lock on upside down", 0, ScreenOrientation::PortraitUpsideDown, OrientationMode::AutoRotation,
       ScreenOrientation::PortraitUpsideDown},
      {"lock on in landscape left", 0, ScreenOrientation::LandscapeLeft, OrientationMode::Fixed,
       ScreenOrientation::Portrait},
      {"lock on in landscape right", 0, ScreenOrientation::LandscapeRight, OrientationMode::Fixed,
       ScreenOrientation::Portrait},
      {"lock off in landscape", 1, ScreenOrientation::LandscapeLeft, OrientationMode::AutoRotation,
       ScreenOrientation::LandscapeLeft},
      {"any other answer allows rotation", -3, ScreenOrientation::LandscapeRight, OrientationMode::AutoRotation,
       ScreenOrientation::LandscapeRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so every row needs its own runtime and cleared
    // settings, or the mode left by one row could satisfy the next.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    OrientationSettings::Reset();
    const bool portrait = c.before == ScreenOrientation::Portrait || c.before == ScreenOrientation::PortraitUpsideDown;
    ScreenAs(c.before, portrait ? 720 : 1280, portrait ? 1280 : 720);
    java.staticIntMethods[kSetting] = c.setting;
    CreateTester();
    ExpectSwitches(c.setting != 0);
    EXPECT_EQ(OrientationSettings::mode(), c.mode);
    EXPECT_EQ(Screen::orientation(), c.after);
    // Turned upright, the headless screen stands on its short side.
    EXPECT_EQ(Screen::height() > Screen::width(), Screen::IsPortrait());
    EXPECT_EQ(java.lastArgument(), "the activity");
  }
}

TEST_F(RotationLockTesterTest, ALockSwitchedInTheBackgroundIsAppliedOnFocusAndOnResume) {
  ScreenAs(ScreenOrientation::LandscapeLeft, 1280, 720);
  CreateTester();
  ExpectSwitches(true);

  java.staticIntMethods[kSetting] = 0;
  runtime->NotifyFocus(false);
  runtime->NotifyPause(true);
  ExpectSwitches(true);  // losing focus and pausing ask nothing

  runtime->NotifyFocus(true);
  ExpectSwitches(false);
  EXPECT_EQ(OrientationSettings::mode(), OrientationMode::Fixed);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);

  java.staticIntMethods[kSetting] = 1;
  // Focus is not sent again, so the return to AutoRotation can come only from the resume notice.
  runtime->NotifyPause(false);
  ExpectSwitches(true);
  EXPECT_EQ(OrientationSettings::mode(), OrientationMode::AutoRotation);
}

TEST_F(RotationLockTesterTest, AFailingBridgeLeavesTheSettingsAsTheyWere) {
  ScreenAs(ScreenOrientation::LandscapeLeft, 1280, 720);
  // The scripted answer is locked although the call throws. Had the answer been used, the three
  // other switches would be off and the landscape screen turned, so the unchanged state proves it
  // was dropped.
  java.staticIntMethods[kSetting] = 0;
  java.throwingMethods.insert(kSetting);
  CreateTester();
  EXPECT_EQ(OrientationSettings::applyCount(), 0);
  ExpectSwitches(true);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  // The plug-in's class reference was released although the call failed; the host class is kept.
  EXPECT_EQ(java.liveLocalRefs(), 0);
  EXPECT_EQ(java.liveGlobalRefs(), 1);

  java.throwingMethods.clear();
  runtime->NotifyFocus(true);
  EXPECT_EQ(OrientationSettings::mode(), OrientationMode::Fixed);
  // Two questions have been asked by now, at creation and on focus. The host class was found once
  // and reused, while the plug-in class is looked up for each question, hence 1 and 2.
  EXPECT_EQ(java.findClassCount(kHost), 1);
  EXPECT_EQ(java.findClassCount(kPlugin), 2);
  EXPECT_EQ(java.liveLocalRefs(), 0);
}

// A missing bridge is not treated like a failing one: the settings are applied once, with rotation
// allowed, where the throwing call leaves the apply count at 0.
TEST_F(RotationLockTesterTest, WithoutAJavaSideRotationIsAllowed) {
  engine::JavaBridge::Install(nullptr);
  ScreenAs(ScreenOrientation::LandscapeRight, 1280, 720);
  CreateTester();
  ExpectSwitches(true);
  EXPECT_EQ(OrientationSettings::mode(), OrientationMode::AutoRotation);
  EXPECT_EQ(OrientationSettings::applyCount(), 1);
}

}  // namespace
