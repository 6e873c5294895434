#pragma once
#include <memory>
#include <string>

#include "platform/native/native_layer.h"

namespace engine {

// The device's native layer through JNI: each call becomes a call of the activity's Java method
// of that name, its signature taken from the arguments (texts as java.lang.String, integers as
// int, returning void, or String for the calls that answer with a text). Method ids are cached;
// a Java exception, or a method the activity lacks, is caught and logged and the call does
// nothing. The calling thread is attached to the VM when it is not yet.
//
// Reports come back through the Java-callable trenchcrowd.NativeReports.send, from any Java
// thread: they are copied into a locked queue and posted to the world, in arrival order, at the
// frame's native-message step. One layer at a time receives them.
class JniNativeLayer : public NativeLayer {
 public:
  // javaVm is the process's JavaVM*, activity a jobject of the app's activity (the layer keeps
  // its own global reference). The reports class is found through the activity's class loader,
  // as an app's own classes must be on Android. They travel as untyped pointers so that this
  // header stays free of jni.h, whose declarations differ between the NDK and a desktop JDK.
  JniNativeLayer(void* javaVm, void* activity);
  ~JniNativeLayer() override;
  JniNativeLayer(const JniNativeLayer&) = delete;
  JniNativeLayer& operator=(const JniNativeLayer&) = delete;

  // False when the layer could not bind to the activity (logged); every call then does nothing.
  bool present() const override;
  void Pump(World& world) override;

 protected:
  void OnCall(const NativeCall& call) override;
  std::string OnCallForText(const NativeCall& call) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
