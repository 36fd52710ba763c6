// A Java bridge for tests, without a Java virtual machine: the test names the classes that exist, the
// objects in their static fields, what their static int methods return or that they throw; the bridge
// counts class lookups and the references still held.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace engine {

class ScriptedJavaBridge final : public JavaBridge {
 public:
  std::set<std::string> classes;
  // "class.field" -> the name of the object it holds; a missing entry is Java's null.
  std::map<std::string, std::string> staticObjectFields;
  // "class.method" -> the result; a missing entry is a method that does not exist.
  std::map<std::string, int> staticIntMethods;
  // "class.method" entries that throw when called.
  std::set<std::string> throwingMethods;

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

  int findClassCount(const std::string& name) const;
  int liveLocalRefs() const;
  int liveGlobalRefs() const;
  // The name of the object passed to the last static call ("" for null).
  const std::string& lastArgument() const { return lastArgument_; }

 private:
  struct Ref {
    std::string name;
    bool global = false;
    bool alive = true;
  };
  JavaRef Make(const std::string& name, bool global);
  Ref& Resolve(JavaRef ref, const char* operation);

  std::deque<Ref> refs_;  // stable addresses: a handle points at its entry
  std::map<std::string, int> lookups_;
  std::string lastArgument_;
};

}  // namespace engine
