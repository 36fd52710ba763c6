# Sources of engine/platform/android: the Java bridge over jni.h. JniJavaBridge builds wherever jni.h is
# found (Android's NDK, or a desktop JDK for its tests); AndroidJavaBridge only on Android, where SDL
# hands over the Java environment.
set(ENGINE_JNI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/JniJavaBridge.cpp
)
set(ENGINE_ANDROID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AndroidJavaBridge.cpp
)
