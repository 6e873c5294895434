/*
 * Starts a Java VM inside the process and makes Java objects in it for native code to use. Get
 * builds the VM once and hands out the same instance afterwards. NewObject and DeleteObject fetch
 * the calling thread's environment through EnvOf, so they can be called from threads other than
 * the one that created the VM.
 */
#include "platform/native/host_jvm.h"

#include <jni.h>

#include <algorithm>
#include <memory>

#include "platform/core/log.h"

namespace engine {
namespace {

// Attaching a thread that is already attached changes nothing and just returns its environment, so
// this can run before each use. Nullptr when attaching fails.
JNIEnv* EnvOf(void* vm) {
  void* env = nullptr;
  if (static_cast<JavaVM*>(vm)->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

}  // namespace

HostJvm* HostJvm::Get(const std::string& classPath) {
  // The static's initialiser runs once, even when threads race to it. A failed creation is kept as
  // nullptr and is not tried again.
  static const std::unique_ptr<HostJvm> created = [&]() -> std::unique_ptr<HostJvm> {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    // A small, quick VM: tests make a handful of calls.
    std::string options[] = {classPathOption, "-Xmx64m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-Xrs"};
    JavaVMOption vmOptions[std::size(options)];
    // The VM options only point into the strings, so the options array has to stay alive until
    // JNI_CreateJavaVM returns.
    for (std::size_t i = 0; i < std::size(options); ++i) vmOptions[i] = {options[i].data(), nullptr};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = vmOptions;
    // An option the VM does not know makes the creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
      LogError("the host Java VM could not be created");
      return nullptr;
    }
    return std::unique_ptr<HostJvm>(new HostJvm(vm));
  }();
  return created.get();
}

void* HostJvm::NewObject(const std::string& className, const std::string& argument) {
  JNIEnv* env = EnvOf(vm_);
  if (!env) return nullptr;
  std::string path = className;
  // FindClass wants slashes: "a.b.C" becomes "a/b/C".
  std::replace(path.begin(), path.end(), '.', '/');
  jclass type = env->FindClass(path.c_str());
  jmethodID constructor = type ? env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V") : nullptr;
  jobject object = nullptr;
  if (constructor) {
    jstring text = env->NewStringUTF(argument.c_str());
    jobject local = env->NewObject(type, constructor, text);
    // A local reference is tied to this thread, so the caller gets a global one. When the
    // constructor throws, local is null and object stays null.
    if (local) object = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(text);
  }
  // One check serves the class lookup, the constructor lookup and the construction. The exception
  // must be cleared, or it would still be pending at the thread's next JNI call.
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
  }
  if (type) env->DeleteLocalRef(type);
  if (!object) LogError("no object of the Java class " + className + " could be made");
  return object;
}

void HostJvm::DeleteObject(void* object) {
  if (JNIEnv* env = object ? EnvOf(vm_) : nullptr) env->DeleteGlobalRef(static_cast<jobject>(object));
}

}  // namespace engine
