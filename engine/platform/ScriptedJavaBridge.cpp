// The scripted Java bridge of tests.
#include "engine/platform/ScriptedJavaBridge.h"

#include <algorithm>

namespace engine {

// Plays Java's side with names alone: a reference points to a Ref holding the name of a class or
// object, and Make appends one for each reference handed out. Resolve turns a handle back into its
// entry. Deleting only marks the entry dead, so stale handles can still be recognised and the live
// counts are taken by scanning.
JavaRef ScriptedJavaBridge::Make(const std::string& name, bool global) {
  refs_.push_back(Ref{name, global, true});
  return JavaRef{&refs_.back()};
}

// The handle is cast unchecked, so it must be null or come from Make.
ScriptedJavaBridge::Ref& ScriptedJavaBridge::Resolve(JavaRef ref, const char* operation) {
  auto* entry = static_cast<Ref*>(ref.handle);
  if (entry == nullptr || !entry->alive) {
    throw JavaBridgeError(std::string(operation) + ": a released or null reference");
  }
  return *entry;
}

JavaRef ScriptedJavaBridge::FindClass(const std::string& name) {
  // Counted before the check, so a lookup that throws counts too.
  ++lookups_[name];
  if (!classes.contains(name)) {
    throw JavaBridgeError("java.lang.NoClassDefFoundError: " + name);
  }
  return Make(name, false);
}

// Adds a second entry of the same name; the local one stays alive and needs its own
// DeleteLocalRef.
JavaRef ScriptedJavaBridge::NewGlobalRef(JavaRef local) { return Make(Resolve(local, "NewGlobalRef").name, true); }

void ScriptedJavaBridge::DeleteLocalRef(JavaRef local) {
  Ref& entry = Resolve(local, "DeleteLocalRef");
  // The wrong kind of delete throws and leaves the entry alive, so it still shows in the counts.
  if (entry.global) {
    throw JavaBridgeError("DeleteLocalRef on a global reference");
  }
  entry.alive = false;
}

void ScriptedJavaBridge::DeleteGlobalRef(JavaRef global) {
  Ref& entry = Resolve(global, "DeleteGlobalRef");
  if (!entry.global) {
    throw JavaBridgeError("DeleteGlobalRef on a local reference");
  }
  entry.alive = false;
}

JavaRef ScriptedJavaBridge::GetStaticObjectField(JavaRef javaClass, const std::string& name,
                                                 const std::string& /*signature*/) {
  const std::string key = Resolve(javaClass, "GetStaticObjectField").name + "." + name;
  const auto field = staticObjectFields.find(key);
  // Field "c" of class "a.B" is looked up as "a.B.c"; an absent entry gives a null reference, not
  // an error.
  return field == staticObjectFields.end() ? JavaRef{} : Make(field->second, false);
}

int ScriptedJavaBridge::CallStaticIntMethod(JavaRef javaClass, const std::string& name,
                                            const std::string& /*signature*/, JavaRef argument) {
  const std::string key = Resolve(javaClass, "CallStaticIntMethod").name + "." + name;
  // Noted before the method is looked up, so it changes even when the call then throws.
  lastArgument_ = argument ? Resolve(argument, "CallStaticIntMethod").name : std::string();
  const auto method = staticIntMethods.find(key);
  if (method == staticIntMethods.end()) {
    throw JavaBridgeError("java.lang.NoSuchMethodError: " + key);
  }
  // Reached only for keys that also have a result in staticIntMethods; otherwise the
  // missing-method error comes first.
  if (throwingMethods.contains(key)) {
    throw JavaBridgeError("java.lang.RuntimeException thrown by " + key);
  }
  return method->second;
}

// No instance method can be scripted, so this throws for every name; a dead class reference is
// reported first, by Resolve.
JavaRef ScriptedJavaBridge::CallObjectMethod(JavaRef /*object*/, JavaRef javaClass, const std::string& name,
                                             const std::string& /*signature*/) {
  throw JavaBridgeError("java.lang.NoSuchMethodError: " + Resolve(javaClass, "CallObjectMethod").name + "." + name);
}

// A string object's text is its name: a static field mapped to "hello" reads back as "hello".
std::optional<std::string> ScriptedJavaBridge::GetStringUTF(JavaRef string) {
  if (!string) {
    return std::nullopt;
  }
  return Resolve(string, "GetStringUTF").name;
}

int ScriptedJavaBridge::findClassCount(const std::string& name) const {
  const auto found = lookups_.find(name);
  return found == lookups_.end() ? 0 : found->second;
}

// A local reference also made global counts once here and once in liveGlobalRefs until each is
// deleted.
int ScriptedJavaBridge::liveLocalRefs() const {
  return static_cast<int>(std::count_if(refs_.begin(), refs_.end(), [](const Ref& r) { return r.alive && !r.global; }));
}

int ScriptedJavaBridge::liveGlobalRefs() const {
  return static_cast<int>(std::count_if(refs_.begin(), refs_.end(), [](const Ref& r) { return r.alive && r.global; }));
}

}  // namespace engine
