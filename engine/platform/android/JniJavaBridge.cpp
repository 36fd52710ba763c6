// Java Native Interface calls for the Java bridge.
#include "engine/platform/android/JniJavaBridge.h"

namespace engine {
namespace {

// Forwards each bridge operation to the JNIEnv given to the constructor, carrying references as
// raw handles that are cast without a type check. Steps that can fail are followed by Check, which
// throws before a bad ID or a pending exception can reach the next JNI call. Lookups, field reads
// and object calls hand out local references that the caller releases with DeleteLocalRef, while
// those from NewGlobalRef end with DeleteGlobalRef.
jclass AsClass(JavaRef ref) { return static_cast<jclass>(ref.handle); }
jobject AsObject(JavaRef ref) { return static_cast<jobject>(ref.handle); }
JavaRef Wrap(jobject object) { return JavaRef{object}; }

}  // namespace

JniJavaBridge::JniJavaBridge(JNIEnv* env) : env_(env) {}

std::string JniJavaBridge::TakeException() {
  jthrowable thrown = env_->ExceptionOccurred();
  // Must precede the lookups below, because JNI allows few calls while an exception is pending;
  // thrown remains usable through its own local reference.
  env_->ExceptionClear();
  if (thrown == nullptr) {
    return "no Java exception";
  }
  // Stays the answer if any step of fetching the description fails.
  std::string text = "a Java exception";
  jclass throwable = env_->FindClass("java/lang/Throwable");
  jmethodID toString = throwable != nullptr ? env_->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString != nullptr) {
    auto description = static_cast<jstring>(env_->CallObjectMethod(thrown, toString));
    if (!env_->ExceptionCheck() && description != nullptr) {
      if (const char* chars = env_->GetStringUTFChars(description, nullptr)) {
        text = chars;
        env_->ReleaseStringUTFChars(description, chars);
      }
    }
    if (description != nullptr) {
      env_->DeleteLocalRef(description);
    }
  }
  // Describing the exception may itself have thrown: nothing may stay pending.
  env_->ExceptionClear();
  if (throwable != nullptr) {
    env_->DeleteLocalRef(throwable);
  }
  env_->DeleteLocalRef(thrown);
  return text;
}

// A pending exception is reported ahead of the flag because it carries the reason; the flag covers
// failures that raised none.
void JniJavaBridge::Check(const std::string& what, bool failed) {
  if (env_->ExceptionCheck()) {
    throw JavaBridgeError(what + " failed: " + TakeException());
  }
  if (failed) {
    throw JavaBridgeError(what + " failed");
  }
}

JavaRef JniJavaBridge::FindClass(const std::string& name) {
  jclass found = env_->FindClass(name.c_str());
  Check("FindClass(" + name + ")", found == nullptr);
  return Wrap(found);
}

JavaRef JniJavaBridge::NewGlobalRef(JavaRef local) {
  jobject global = env_->NewGlobalRef(AsObject(local));
  // A null input rightly gives a null result; only a real reference that yields null is a failure.
  Check("NewGlobalRef", global == nullptr && local);
  return Wrap(global);
}

void JniJavaBridge::DeleteLocalRef(JavaRef local) {
  if (local) {
    env_->DeleteLocalRef(AsObject(local));
  }
}

void JniJavaBridge::DeleteGlobalRef(JavaRef global) {
  if (global) {
    env_->DeleteGlobalRef(AsObject(global));
  }
}

JavaRef JniJavaBridge::GetStaticObjectField(JavaRef javaClass, const std::string& name, const std::string& signature) {
  jfieldID field = env_->GetStaticFieldID(AsClass(javaClass), name.c_str(), signature.c_str());
  // The ID has to be verified first: using a null one in the read below is not allowed by JNI.
  Check("GetStaticFieldID(" + name + ", " + signature + ")", field == nullptr);
  jobject value = env_->GetStaticObjectField(AsClass(javaClass), field);
  // No failure flag here, since null is a legitimate field value and comes back as a null
  // reference.
  Check("GetStaticObjectField(" + name + ")");
  return Wrap(value);
}

int JniJavaBridge::CallStaticIntMethod(JavaRef javaClass, const std::string& name, const std::string& signature,
                                       JavaRef argument) {
  jmethodID method = env_->GetStaticMethodID(AsClass(javaClass), name.c_str(), signature.c_str());
  Check("GetStaticMethodID(" + name + ", " + signature + ")", method == nullptr);
  // The variadic call trusts the signature, which must take one object and return an int. A null
  // argument arrives as Java's null.
  const jint result = env_->CallStaticIntMethod(AsClass(javaClass), method, AsObject(argument));
  Check("CallStaticIntMethod(" + name + ")");
  return static_cast<int>(result);
}

JavaRef JniJavaBridge::CallObjectMethod(JavaRef object, JavaRef javaClass, const std::string& name,
                                        const std::string& signature) {
  // JNI does not accept a null receiver, so it becomes an ordinary bridge error before any call is
  // made.
  if (!object) {
    throw JavaBridgeError("CallObjectMethod(" + name + ") on a null object");
  }
  jmethodID method = env_->GetMethodID(AsClass(javaClass), name.c_str(), signature.c_str());
  Check("GetMethodID(" + name + ", " + signature + ")", method == nullptr);
  // Passes no arguments, so the signature must take none and return an object; a null result is
  // not an error.
  jobject result = env_->CallObjectMethod(AsObject(object), method);
  Check("CallObjectMethod(" + name + ")");
  return Wrap(result);
}

std::optional<std::string> JniJavaBridge::GetStringUTF(JavaRef string) {
  if (!string) {
    return std::nullopt;
  }
  auto text = static_cast<jstring>(AsObject(string));
  const char* chars = env_->GetStringUTFChars(text, nullptr);
  Check("GetStringUTFChars", chars == nullptr);
  // Copied before the release, after which chars is no longer valid. The bytes are JNI's modified
  // UTF-8.
  std::string result(chars);
  env_->ReleaseStringUTFChars(text, chars);
  return result;
}

}  // namespace engine
