#pragma once
#include <string>

#include "platform/native/native_layer.h"
#include "platform/native/report_queue.h"

namespace engine {

// The native layer of a page in a browser: the page provides it as the JavaScript object
// window.trenchcrowdNative, and each call becomes a call of that object's method of the same name
// with the arguments as numbers and strings (a method answering a text returns a string). A
// method the object lacks, or one that throws, is logged and does nothing. The object sends its
// reports with Module.sendNativeReport(objectName, name, argument); they are posted to the world
// at the frame's native-message step, as the device's reports are.
class PageNativeLayer : public NativeLayer {
 public:
  PageNativeLayer();

  // Whether the page provides the object.
  static bool PageProvidesOne();
  bool present() const override { return true; }
  void Pump(World& world) override { reports_.PostTo(world); }

 protected:
  void OnCall(const NativeCall& call) override { Invoke(call, false); }
  std::string OnCallForText(const NativeCall& call) override { return Invoke(call, true); }

 private:
  std::string Invoke(const NativeCall& call, bool answersText);

  ReportQueue reports_;
};

}  // namespace engine
