// A JNI environment that forwards every call the bridge makes to a real one and keeps account: which
// classes were looked up and how often, and which local and global references are still held.
#pragma once

#include <jni.h>

#include <map>
#include <set>
#include <string>

namespace jnitest {

class CountingJniEnv {
 public:
  // Forwards to `real`, the environment of the calling thread. One at a time.
  explicit CountingJniEnv(JNIEnv* real);
  ~CountingJniEnv();
  CountingJniEnv(const CountingJniEnv&) = delete;
  CountingJniEnv& operator=(const CountingJniEnv&) = delete;

  // The environment to hand to the code under test.
  JNIEnv* env() { return &wrapped_; }

  int lookups(const std::string& className) const;
  // Local references returned by the calls above and not yet deleted; likewise global ones.
  std::size_t liveLocals() const { return locals_.size(); }
  std::size_t liveGlobals() const { return globals_.size(); }
  // Whether a reference returned by FindClass(className) was deleted again.
  bool everyClassRefDeleted(const std::string& className) const;

 private:
  friend struct Hooks;
  JNINativeInterface_ table_{};
  JNIEnv wrapped_{};
  JNIEnv* real_;
  std::map<std::string, int> lookups_;
  std::set<jobject> locals_;
  std::set<jobject> globals_;
  std::map<jobject, std::string> classRefs_;
};

}  // namespace jnitest
