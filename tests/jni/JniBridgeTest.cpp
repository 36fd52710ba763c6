// The Java bridge against a real Java virtual machine: the rotation query with the lock on and off, an
// exception thrown by the plug-in, the references released in every case, the host class looked up once,
// and the internal files directory of the save file.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/OrientationSettings.h"
#include "engine/platform/android/JniJavaBridge.h"
#include "game/support/AndroidRotationLockUtil.h"
#include "game/support/RotationLockTester.h"
#include "tests/jni/CountingJniEnv.h"

namespace {

using engine::OrientationMode;
using engine::OrientationSettings;
using engine::Screen;
using engine::ScreenOrientation;
using game::AndroidRotationLockUtil;

// Slash-separated names as JNI's FindClass takes them. The same constants serve as keys for the
// counting environment's queries, so they must match the spelling the code under test passes to
// FindClass.
constexpr const char* kPlugin = "com/tarnel/brackenmarches/RotationLockUtil";
constexpr const char* kHost = "com/tarnel/brackenmarches/BrackenMarchesActivity";

// One virtual machine for the whole program: the invocation API allows only one per process.
JNIEnv* VirtualMachine() {
  // The static initialiser runs the lambda once and keeps its result for the rest of the process.
  // A failed start is kept too: later calls return the same null instead of trying again.
  static JNIEnv* env = [] {
    std::string classPath = std::string("-Djava.class.path=") + BM_JNI_CLASSES_DIR;
    JavaVMOption options[2];
    // The option holds a bare pointer into `classPath`, so the string has to stay alive and
    // unchanged until JNI_CreateJavaVM has returned.
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // With JNI_FALSE an option the virtual machine does not know makes its creation fail instead
    // of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* created = nullptr;
    // Creating the machine attaches the calling thread, and the environment returned is valid on
    // that thread alone. The tests therefore have to run on the thread that first came here.
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) {
      return static_cast<JNIEnv*>(nullptr);
    }
    return created;
  }();
  return env;
}

// Each test gets a fresh fixture, but the virtual machine and the static fields of its Java
// classes live on between tests. What a test relies on is therefore arranged anew in SetUp through
// `real`, whose calls do not enter the accounts of `counting`.
class JniBridgeTest : public ::testing::Test {
 protected:
  // The layers are built from the inside out: the real environment, the counting wrapper around
  // it, the bridge on the wrapper, and then the bridge's installation as the one the game code
  // reaches.
  void SetUp() override {
    real = VirtualMachine();
    ASSERT_NE(real, nullptr) << "no Java virtual machine could be started";
    counting = std::make_unique<jnitest::CountingJniEnv>(real);
    bridge = std::make_unique<engine::JniJavaBridge>(counting->env());
    engine::JavaBridge::Install(bridge.get());
    OrientationSettings::Reset();
    // The activity the host class publishes, and a plug-in that allows rotation.
    SetStatic(kHost, "currentActivity", "Landroid/app/Activity;", NewObject("android/app/Activity"));
    SetPlugin(1, false);
  }
  // The order matters. The runtime goes first, while its components still have a bridge. The
  // cached host class is a global reference held through the bridge, so it is dropped before the
  // bridge is uninstalled and destroyed. The bridge in turn uses the environment inside
  // `counting`, which therefore goes after it.
  void TearDown() override {
    runtime.reset();
    AndroidRotationLockUtil::ForgetHostPlayerClass();
    engine::JavaBridge::Install(nullptr);
    bridge.reset();
    counting.reset();
    OrientationSettings::Reset();
    // A Java exception left pending would stay with the thread and disturb the next test, which
    // uses the same machine.
    ASSERT_FALSE(real->ExceptionCheck());
  }

  // Direct JNI on the real environment, for arranging the Java side.
  jobject NewObject(const char* className) {
    jclass c = real->FindClass(className);
    jobject object = real->NewObject(c, real->GetMethodID(c, "<init>", "()V"));
    real->DeleteLocalRef(c);
    return object;
  }
  void SetStatic(const char* className, const char* field, const char* signature, jobject value) {
    jclass c = real->FindClass(className);
    real->SetStaticObjectField(c, real->GetStaticFieldID(c, field, signature), value);
    real->DeleteLocalRef(c);
  }
  // `setting` is the plug-in's answer, 1 for rotation allowed and 0 for locked; `fail` makes it
  // throw instead. Both are Java statics and keep their values until the next call.
  void SetPlugin(int setting, bool fail) {
    jclass c = real->FindClass(kPlugin);
    real->SetStaticIntField(c, real->GetStaticFieldID(c, "setting", "I"), setting);
    real->SetStaticBooleanField(c, real->GetStaticFieldID(c, "fail", "Z"), fail ? JNI_TRUE : JNI_FALSE);
    real->DeleteLocalRef(c);
  }
  int PluginCalls() {
    jclass c = real->FindClass(kPlugin);
    const int calls = real->GetStaticIntField(c, real->GetStaticFieldID(c, "calls", "I"));
    real->DeleteLocalRef(c);
    return calls;
  }
  // Whether the plug-in was handed the very activity that the host class publishes.
  bool PluginGotTheCurrentActivity() {
    jclass plugin = real->FindClass(kPlugin);
    jclass host = real->FindClass(kHost);
    jobject given = real->GetStaticObjectField(plugin, real->GetStaticFieldID(plugin, "lastActivity", "Landroid/app/Activity;"));
    jobject current = real->GetStaticObjectField(host, real->GetStaticFieldID(host, "currentActivity", "Landroid/app/Activity;"));
    // IsSameObject reports two null references as the same object, so without the null check a
    // plug-in that was handed nothing would match a host that publishes nothing.
    const bool same = given != nullptr && real->IsSameObject(given, current);
    // In C++ jclass and jobject are different pointer types, and the braced list needs a single
    // element type, hence the casts.
    for (jobject ref : {static_cast<jobject>(plugin), static_cast<jobject>(host), given, current}) {
      if (ref != nullptr) {
        real->DeleteLocalRef(ref);
      }
    }
    return same;
  }
  // Builds a one-scene game whose scene holds just the tester component. The callers check the
  // settings straight afterwards without running a frame, so the component must have done its work
  // by the time LoadScene returns.
  void CreateTester() {
    runtime->scenes().Configure(1, [](int, engine::Scene& scene) {
      scene.CreateGameObject("RotationLock").AddComponent<game::RotationLockTester>();
      return true;
    });
    runtime->scenes().LoadScene(0);
  }

  // Borrowed from VirtualMachine() and never released here; the smart pointers below are what the
  // fixture owns.
  JNIEnv* real = nullptr;
  std::unique_ptr<jnitest::CountingJniEnv> counting;
  std::unique_ptr<engine::JniJavaBridge> bridge;
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

TEST_F(JniBridgeTest, TheLockDecidesTheOrientationsThroughThePlugin) {
  const struct {
    const char* name;
    int setting;
    bool allowed;
  } cases[] = {{"lock off", 1, true}, {"lock on", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting first destroys the old runtime before the new one is constructed. Assignment alone
    // would build the second while the first was still alive.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    Screen::SetSize(1280, 720);
    // Both cases start in landscape, so the result shows what was decided: with setting 1 the
    // screen stays LandscapeLeft, with setting 0 it is turned to Portrait.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    SetPlugin(c.setting, false);
    CreateTester();
    EXPECT_EQ(Screen::autorotateToLandscapeLeft, c.allowed);
    EXPECT_EQ(Screen::autorotateToPortraitUpsideDown, c.allowed);
    EXPECT_TRUE(Screen::autorotateToPortrait);
    EXPECT_EQ(OrientationSettings::mode(), c.allowed ? OrientationMode::AutoRotation : OrientationMode::Fixed);
    EXPECT_EQ(Screen::orientation(), c.allowed ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
    EXPECT_TRUE(PluginGotTheCurrentActivity());
  }
  EXPECT_EQ(PluginCalls(), 2);
}

TEST_F(JniBridgeTest, AnExceptionOnTheJavaSideLeavesTheSettingsAsTheyWere) {
  Screen::SetSize(1280, 720);
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  // The setting is 0, which would fix the screen to portrait if it were ever answered. Unchanged
  // landscape settings below thus show that the failed query was not taken for an answer.
  SetPlugin(0, true);
  try {
    AndroidRotationLockUtil::AllowAutorotation();
    ADD_FAILURE() << "the exception did not reach the caller";
  } catch (const engine::JavaBridgeError& error) {
    EXPECT_NE(std::string(error.what()).find("java.lang.SecurityException: the settings cannot be read in this test"),
              std::string::npos)
        << error.what();
  }
  // The bridge must clear the Java exception when it turns it into a C++ one, since most JNI
  // functions may not be called while one is pending.
  EXPECT_FALSE(real->ExceptionCheck());

  // The same failure again, now through the component: it must neither escape from loading the
  // scene nor apply any settings, so the apply count stays at 0.
  CreateTester();
  EXPECT_EQ(OrientationSettings::applyCount(), 0);
  EXPECT_TRUE(Screen::autorotateToLandscapeLeft);
  EXPECT_EQ(OrientationSettings::mode(), OrientationMode::AutoRotation);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(real->ExceptionCheck());
}

TEST_F(JniBridgeTest, ThePluginClassIsReleasedAndTheHostClassLookedUpOnce) {
  const struct {
    const char* name;
    bool fail;
  } cases[] = {{"answered", false}, {"thrown", true}, {"answered again", false}};
  // The failing call sits between two answered ones, to show that an exception neither leaks the
  // plug-in's class reference nor discards the cached host class.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetPlugin(0, c.fail);
    bool threw = false;
    try {
      EXPECT_FALSE(AndroidRotationLockUtil::AllowAutorotation());
    } catch (const engine::JavaBridgeError&) {
      threw = true;
    }
    EXPECT_EQ(threw, c.fail);
    EXPECT_TRUE(counting->everyClassRefDeleted(kPlugin));
    // Every local reference the call made is gone; what stays is the cached host class.
    EXPECT_EQ(counting->liveLocals(), 0u);
    EXPECT_EQ(counting->liveGlobals(), 1u);
  }
  // Three calls look the plug-in up three times, while the host class is found on the first call
  // and then served from the cache.
  EXPECT_EQ(counting->lookups(kPlugin), 3);
  EXPECT_EQ(counting->lookups(kHost), 1);

  AndroidRotationLockUtil::ForgetHostPlayerClass();
  EXPECT_EQ(counting->liveGlobals(), 0u);
}

TEST_F(JniBridgeTest, AMissingPluginIsABridgeFailure) {
  // A plug-in whose method has another signature cannot be called: the failure is reported, not a crash.
  const engine::LocalJavaRef plugin(*bridge, bridge->FindClass(kPlugin));
  // The class is found but has no such method with the signature "()I", so the lookup of the
  // method fails before anything is called.
  EXPECT_THROW(bridge->CallStaticIntMethod(plugin.get(), "GetAutorotateSetting", "()I", {}), engine::JavaBridgeError);
  EXPECT_THROW(bridge->FindClass("com/tarnel/brackenmarches/NoSuchClass"), engine::JavaBridgeError);
  EXPECT_FALSE(real->ExceptionCheck());
}

TEST_F(JniBridgeTest, TheInternalFilesDirectoryComesFromTheActivity) {
  const auto fileClass = real->FindClass("java/io/File");
  jstring path = real->NewStringUTF("/data/user/0/com.tarnel.brackenmarches/files");
  jobject file = real->NewObject(fileClass, real->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"), path);
  jclass wrapper = real->FindClass("android/content/ContextWrapper");
  const jfieldID filesDir = real->GetStaticFieldID(wrapper, "filesDir", "Ljava/io/File;");
  const jfieldID failFilesDir = real->GetStaticFieldID(wrapper, "failFilesDir", "Z");

  real->SetStaticObjectField(wrapper, filesDir, file);
  engine::AndroidBridge::Answer answer = engine::AndroidBridge::GetFilesDirAbsolutePath();
  EXPECT_TRUE(answer.succeeded) << answer.error;
  EXPECT_EQ(answer.text, std::optional<std::string>("/data/user/0/com.tarnel.brackenmarches/files"));
  EXPECT_EQ(counting->liveLocals(), 0u);

  // A null directory is a valid answer: the call succeeds but carries no text, which sets it apart
  // from the thrown exception below.
  real->SetStaticObjectField(wrapper, filesDir, nullptr);
  answer = engine::AndroidBridge::GetFilesDirAbsolutePath();
  EXPECT_TRUE(answer.succeeded);
  EXPECT_FALSE(answer.text.has_value());
  EXPECT_EQ(counting->liveLocals(), 0u);

  real->SetStaticBooleanField(wrapper, failFilesDir, JNI_TRUE);
  answer = engine::AndroidBridge::GetFilesDirAbsolutePath();
  EXPECT_FALSE(answer.succeeded);
  EXPECT_NE(answer.error.find("java.lang.IllegalStateException"), std::string::npos) << answer.error;
  EXPECT_EQ(counting->liveLocals(), 0u);
  // The static outlives this test, so the failure is switched off again for whatever runs next on
  // the same machine.
  real->SetStaticBooleanField(wrapper, failFilesDir, JNI_FALSE);

  for (jobject ref : {static_cast<jobject>(fileClass), static_cast<jobject>(path), file, static_cast<jobject>(wrapper)}) {
    real->DeleteLocalRef(ref);
  }
}

}  // namespace
