// The Java bridge over the real Java Native Interface (jni.h): the environment of the calling thread
// does each operation; every Java exception is turned into a JavaBridgeError with the exception's own
// description, after it has been cleared, so the virtual machine is never left with one pending.
#pragma once

#include <jni.h>

#include <string>

#include "engine/platform/JavaBridge.h"

namespace engine {

class JniJavaBridge final : public JavaBridge {
 public:
  // `env` belongs to the thread that will make every call (the game's main thread).
  explicit JniJavaBridge(JNIEnv* env);

  JavaRef FindClass(const std::string& name) override;
  JavaRef NewGlobalRef(JavaRef local) override;
  void DeleteLocalRef(JavaRef local) override;
  void DeleteGlobalRef(JavaRef global) override;
  JavaRef GetStaticObjectField(JavaRef javaClass, const std::string& name, const std::string& signature) override;
  int CallStaticIntMethod(JavaRef javaClass, const std::string& name, const std::string& signature,
                          JavaRef argument) override;
  JavaRef CallObjectMethod(JavaRef object, JavaRef javaClass, const std::string& name,
                           const std::string& signature) override;
  std::optional<std::string> GetStringUTF(JavaRef string) override;

  JNIEnv* env() const { return env_; }

 private:
  // Throws when a Java exception is pending (clearing it) or `failed` is true; `what` names the call.
  void Check(const std::string& what, bool failed = false);
  // The pending exception's toString(), cleared; its own failures are cleared as well.
  std::string TakeException();

  JNIEnv* env_;
};

}  // namespace engine
