// The Java side of an Android application, seen from native code: the few Java Native Interface
// operations the game needs. Installed only where a Java virtual machine runs (Android, and the tests
// that start one); a desktop has none.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// A Java reference (class or object) as the bridge hands it out; empty for Java's null.
struct JavaRef {
  void* handle = nullptr;
  explicit operator bool() const { return handle != nullptr; }
};

// A bridge call failed: a class, field or method was not found, or the Java side threw. The text names
// the call and, for an exception, the exception's own description.
class JavaBridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaBridge {
 public:
  JavaBridge() = default;
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;
  virtual ~JavaBridge() = default;

  // Every operation throws JavaBridgeError on failure, after clearing any pending Java exception.
  // References returned are local unless made global; each must be released by its owner.
  virtual JavaRef FindClass(const std::string& name) = 0;
  // A global copy of `local` (kept across calls); the local reference stays the caller's to release.
  virtual JavaRef NewGlobalRef(JavaRef local) = 0;
  virtual void DeleteLocalRef(JavaRef local) = 0;
  virtual void DeleteGlobalRef(JavaRef global) = 0;
  virtual JavaRef GetStaticObjectField(JavaRef javaClass, const std::string& name, const std::string& signature) = 0;
  virtual int CallStaticIntMethod(JavaRef javaClass, const std::string& name, const std::string& signature,
                                  JavaRef argument) = 0;
  // Calls an instance method without arguments that returns an object; the method is looked up on `javaClass`.
  virtual JavaRef CallObjectMethod(JavaRef object, JavaRef javaClass, const std::string& name,
                                   const std::string& signature) = 0;
  // The text of a java.lang.String; nothing for null.
  virtual std::optional<std::string> GetStringUTF(JavaRef string) = 0;

  // The bridge in use, or null where no Java virtual machine runs. Not owned.
  static JavaBridge* Current();
  // Returns the one installed before (null for the default).
  static JavaBridge* Install(JavaBridge* bridge);
};

// Releases a local reference when it goes out of scope, also when a later call throws.
class LocalJavaRef {
 public:
  LocalJavaRef(JavaBridge& bridge, JavaRef ref) : bridge_(bridge), ref_(ref) {}
  LocalJavaRef(const LocalJavaRef&) = delete;
  LocalJavaRef& operator=(const LocalJavaRef&) = delete;
  ~LocalJavaRef() {
    if (ref_) {
      bridge_.DeleteLocalRef(ref_);
    }
  }
  JavaRef get() const { return ref_; }

 private:
  JavaBridge& bridge_;
  JavaRef ref_;
};

}  // namespace engine
