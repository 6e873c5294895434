#include "platform/native/jni_native_layer.h"

#include <jni.h>

#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/core/world.h"
#include "platform/native/report_queue.h"

namespace engine {
namespace {

constexpr const char* kReportsClass = "trenchcrowd.NativeReports";

// Java strings are UTF-16; the game's texts UTF-8.
std::string ToUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, and the extra ++i skips the second unit. A surrogate without its
    // partner becomes U+FFFD, since UTF-8 cannot encode it.
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = U'\uFFFD';
    AppendUtf8(out, c);
  }
  return out;
}

// Builds UTF-16 for NewString because NewStringUTF expects Java's modified UTF-8, which encodes
// code points above U+FFFF differently. The caller owns the local reference returned.
jstring ToJava(JNIEnv* env, const std::string& text) {
  std::u16string units;
  for (char32_t c : DecodeUtf8(text)) {
    if (c >= 0x10000) {
      // The reverse of the pairing in ToUtf8: 0x1F600 leaves 0xF600, whose upper ten bits give
      // D83D and lower ten DE00.
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

void JNICALL SendReport(JNIEnv* env, jclass, jstring objectName, jstring name, jstring argument) {
  ReportQueue::Send(ToUtf8(env, objectName), ToUtf8(env, name), ToUtf8(env, argument));
}

// The pending Java exception as a line (and cleared), or empty when there is none.
std::string TakeException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return {};
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the lookups below, because JNI forbids most calls while an exception is
  // pending.
  env->ExceptionClear();
  std::string text = "a Java exception";
  jclass throwable = env->FindClass("java/lang/Throwable");
  if (jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr) {
    auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // If toString itself throws, the general text stays and the second exception is cleared as
    // well.
    if (!env->ExceptionCheck()) text = ToUtf8(env, described);
    env->ExceptionClear();
    env->DeleteLocalRef(described);
  }
  env->DeleteLocalRef(throwable);
  env->DeleteLocalRef(thrown);
  return text;
}

// The JNI descriptor for the arguments in order: an integer and a text with no result give
// "(ILjava/lang/String;)V".
std::string Signature(const NativeCall& call, bool returnsText) {
  std::string signature = "(";
  for (const NativeArg& arg : call.args) signature += std::holds_alternative<std::int32_t>(arg) ? "I" : "Ljava/lang/String;";
  return signature + (returnsText ? ")Ljava/lang/String;" : ")V");
}

}  // namespace

struct JniNativeLayer::State {
  JavaVM* vm = nullptr;
  jobject activity = nullptr;  // a global reference
  bool attachedHere = false;
  std::unordered_map<std::string, jmethodID> methods;  // by name and signature; nullptr: missing
  ReportQueue queue;

  // The calling thread's environment, attaching the thread when it is not yet.
  JNIEnv* Env() {
    void* env = nullptr;
    // Asked first, so that a thread which was already attached is not marked as attached by this
    // layer.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    attachedHere = true;
    return static_cast<JNIEnv*>(env);
  }

  jmethodID Method(JNIEnv* env, const NativeCall& call, bool returnsText) {
    const std::string signature = Signature(call, returnsText);
    // The signature is part of the key, so overloads and the text-returning form of a name get
    // separate entries.
    const std::string key = call.method + signature;
    if (const auto cached = methods.find(key); cached != methods.end()) return cached->second;
    jclass type = env->GetObjectClass(activity);
    jmethodID method = env->GetMethodID(type, call.method.c_str(), signature.c_str());
    env->DeleteLocalRef(type);
    // A failed lookup leaves an exception pending, which must be cleared before the next call. The
    // nullptr is cached too, so a missing method is logged once and later calls skip the lookup.
    if (const std::string problem = TakeException(env); !problem.empty()) {
      LogError("native method " + call.method + signature + " is missing on the activity: " + problem);
      method = nullptr;
    }
    methods.emplace(key, method);
    return method;
  }

  // Calls the method; the text it answers when returnsText, else empty.
  std::string Invoke(const NativeCall& call, bool returnsText) {
    JNIEnv* env = activity ? Env() : nullptr;
    if (!env) return {};
    jmethodID method = Method(env, call, returnsText);
    if (!method) return {};
    std::vector<jvalue> args(call.args.size());
    // Remembers the strings made for this call. Local references on a thread that does not return
    // to Java are not released by themselves and would pile up from call to call.
    std::vector<jstring> texts;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
      if (const auto* number = std::get_if<std::int32_t>(&call.args[i])) {
        args[i].i = *number;
      } else {
        texts.push_back(ToJava(env, std::get<std::string>(call.args[i])));
        args[i].l = texts.back();
      }
    }
    std::string answer;
    if (returnsText) {
      auto result = static_cast<jstring>(env->CallObjectMethodA(activity, method, args.data()));
      // The result is read only when nothing was thrown, so a failed call answers with an empty
      // text.
      if (!env->ExceptionCheck()) answer = ToUtf8(env, result);
      if (result) env->DeleteLocalRef(result);
    } else {
      env->CallVoidMethodA(activity, method, args.data());
    }
    if (const std::string problem = TakeException(env); !problem.empty())
      LogError("native method " + call.method + " failed: " + problem);
    for (jstring text : texts) env->DeleteLocalRef(text);
    return answer;
  }
};

JniNativeLayer::JniNativeLayer(void* javaVm, void* activity) : state_(std::make_unique<State>()) {
  state_->vm = static_cast<JavaVM*>(javaVm);
  JNIEnv* env = state_->Env();
  if (!env || !activity) {
    LogError("the JNI native layer has no VM or no activity: calls do nothing");
    return;
  }
  // The reports class through the activity's own class loader.
  jobject activityObject = static_cast<jobject>(activity);
  jclass activityClass = env->GetObjectClass(activityObject);
  jclass classClass = env->FindClass("java/lang/Class");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jobject loader = env->CallObjectMethod(
      activityClass, env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;"));
  jstring className = ToJava(env, kReportsClass);
  auto reports = static_cast<jclass>(env->CallObjectMethod(
      loader, env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"), className));
  const JNINativeMethod send{const_cast<char*>("send"),
                             const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                             reinterpret_cast<void*>(&SendReport)};
  if (reports && !env->ExceptionCheck()) env->RegisterNatives(reports, &send, 1);
  const std::string problem = TakeException(env);
  for (jobject local : {static_cast<jobject>(activityClass), static_cast<jobject>(classClass),
                        static_cast<jobject>(loaderClass), loader, static_cast<jobject>(className),
                        static_cast<jobject>(reports)})
    if (local) env->DeleteLocalRef(local);
  if (!problem.empty()) {
    LogError(std::string("the JNI native layer cannot register ") + kReportsClass + ".send: " + problem);
    return;
  }
  state_->activity = env->NewGlobalRef(activityObject);
  state_->queue.StartReceiving();
}

JniNativeLayer::~JniNativeLayer() {
  if (state_->activity)
    if (JNIEnv* env = state_->Env()) env->DeleteGlobalRef(state_->activity);
  if (state_->attachedHere) state_->vm->DetachCurrentThread();
}

bool JniNativeLayer::present() const { return state_->activity != nullptr; }

void JniNativeLayer::Pump(World& world) { state_->queue.PostTo(world); }

void JniNativeLayer::OnCall(const NativeCall& call) { state_->Invoke(call, false); }

std::string JniNativeLayer::OnCallForText(const NativeCall& call) { return state_->Invoke(call, true); }

}  // namespace engine
