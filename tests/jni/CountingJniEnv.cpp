// Forwarding and book-keeping of the counting JNI environment.
#include "tests/jni/CountingJniEnv.h"

#include <cstdarg>
#include <stdexcept>

namespace jnitest {
namespace {
// Wraps a real JNI environment in a function table of its own, forwarding calls while recording
// class lookups and the references handed out. JNI entries are plain function pointers with no
// room for an object, so the hooks reach the instance through this pointer. The constructor sets
// it and the destructor clears it, which limits use to one instance at a time. Code under test
// must be given the wrapped environment for its calls to be recorded.
CountingJniEnv* current = nullptr;
}  // namespace

// The real environment must see its own pointer: the virtual machine finds the thread from it.
struct Hooks {
  static JNIEnv* Real() { return current->real_; }
  // Records a local reference and passes it through unchanged, so it can wrap a forwarded call.
  // Null means there was no object and leaves nothing to delete.
  static jobject Local(jobject ref) {
    if (ref != nullptr) {
      current->locals_.insert(ref);
    }
    return ref;
  }

  static jclass JNICALL FindClass(JNIEnv*, const char* name) {
    // Counted before the real call, so a lookup that fails is counted too.
    ++current->lookups_[name];
    jclass found = Real()->FindClass(name);
    if (found != nullptr) {
      Local(found);
      // Keyed by reference rather than by name, so several live references to one class are
      // tracked separately.
      current->classRefs_[found] = name;
    }
    return found;
  }
  static jobject JNICALL NewGlobalRef(JNIEnv*, jobject ref) {
    jobject global = Real()->NewGlobalRef(ref);
    if (global != nullptr) {
      current->globals_.insert(global);
    }
    return global;
  }
  static void JNICALL DeleteGlobalRef(JNIEnv*, jobject ref) {
    // The entry is dropped before the real deletion, after which the virtual machine may reuse the
    // same handle value.
    current->globals_.erase(ref);
    Real()->DeleteGlobalRef(ref);
  }
  static void JNICALL DeleteLocalRef(JNIEnv*, jobject ref) {
    current->locals_.erase(ref);
    // Erasing does nothing for a reference that is not a class.
    current->classRefs_.erase(ref);
    Real()->DeleteLocalRef(ref);
  }
  static jfieldID JNICALL GetStaticFieldID(JNIEnv*, jclass c, const char* name, const char* sig) {
    return Real()->GetStaticFieldID(c, name, sig);
  }
  static jobject JNICALL GetStaticObjectField(JNIEnv*, jclass c, jfieldID field) {
    return Local(Real()->GetStaticObjectField(c, field));
  }
  static jmethodID JNICALL GetStaticMethodID(JNIEnv*, jclass c, const char* name, const char* sig) {
    return Real()->GetStaticMethodID(c, name, sig);
  }
  // The variadic C++ wrapper in JNIEnv forwards to this va_list form, so hooking it catches
  // ordinary calls as well.
  static jint JNICALL CallStaticIntMethodV(JNIEnv*, jclass c, jmethodID method, va_list args) {
    return Real()->CallStaticIntMethodV(c, method, args);
  }
  static jmethodID JNICALL GetMethodID(JNIEnv*, jclass c, const char* name, const char* sig) {
    return Real()->GetMethodID(c, name, sig);
  }
  static jobject JNICALL CallObjectMethodV(JNIEnv*, jobject object, jmethodID method, va_list args) {
    return Local(Real()->CallObjectMethodV(object, method, args));
  }
  static const char* JNICALL GetStringUTFChars(JNIEnv*, jstring s, jboolean* isCopy) {
    return Real()->GetStringUTFChars(s, isCopy);
  }
  static void JNICALL ReleaseStringUTFChars(JNIEnv*, jstring s, const char* chars) {
    Real()->ReleaseStringUTFChars(s, chars);
  }
  static jboolean JNICALL ExceptionCheck(JNIEnv*) { return Real()->ExceptionCheck(); }
  static jthrowable JNICALL ExceptionOccurred(JNIEnv*) {
    // The throwable is itself a new local reference, so it is recorded like any other object.
    return static_cast<jthrowable>(Local(Real()->ExceptionOccurred()));
  }
  static void JNICALL ExceptionClear(JNIEnv*) { Real()->ExceptionClear(); }
};

CountingJniEnv::CountingJniEnv(JNIEnv* real) : real_(real) {
  // Throwing here leaves the first instance registered, because the destructor does not run for an
  // object whose constructor failed.
  if (current != nullptr) {
    throw std::logic_error("one CountingJniEnv at a time");
  }
  current = this;
  // Anything not listed stays null: a call the bridge was not expected to make crashes the test at once
  // instead of reaching the virtual machine with the wrong environment.
  table_.FindClass = &Hooks::FindClass;
  table_.NewGlobalRef = &Hooks::NewGlobalRef;
  table_.DeleteGlobalRef = &Hooks::DeleteGlobalRef;
  table_.DeleteLocalRef = &Hooks::DeleteLocalRef;
  table_.GetStaticFieldID = &Hooks::GetStaticFieldID;
  table_.GetStaticObjectField = &Hooks::GetStaticObjectField;
  table_.GetStaticMethodID = &Hooks::GetStaticMethodID;
  table_.CallStaticIntMethodV = &Hooks::CallStaticIntMethodV;
  table_.GetMethodID = &Hooks::GetMethodID;
  table_.CallObjectMethodV = &Hooks::CallObjectMethodV;
  table_.GetStringUTFChars = &Hooks::GetStringUTFChars;
  table_.ReleaseStringUTFChars = &Hooks::ReleaseStringUTFChars;
  table_.ExceptionCheck = &Hooks::ExceptionCheck;
  table_.ExceptionOccurred = &Hooks::ExceptionOccurred;
  table_.ExceptionClear = &Hooks::ExceptionClear;
  wrapped_.functions = &table_;
}

CountingJniEnv::~CountingJniEnv() { current = nullptr; }

int CountingJniEnv::lookups(const std::string& className) const {
  // Uses find because indexing would insert an entry, which a const method cannot do; a name never
  // looked up gives 0.
  const auto found = lookups_.find(className);
  return found == lookups_.end() ? 0 : found->second;
}

// Entries leave the map only through DeleteLocalRef. The result is also true for a class that was
// never found, so it proves a deletion only together with a lookup count.
bool CountingJniEnv::everyClassRefDeleted(const std::string& className) const {
  for (const auto& [ref, name] : classRefs_) {
    if (name == className) {
      return false;
    }
  }
  return true;
}

}  // namespace jnitest
