#pragma once
#include <string>

namespace engine {

// A Java VM inside this desktop process, so that the JNI layer can be run against real Java code:
// created at the first Get and kept until the process ends (a process cannot create a second VM).
class HostJvm {
 public:
  // The VM, created with the class path at the first call (later calls ignore the argument);
  // nullptr, logged, when it cannot be created.
  static HostJvm* Get(const std::string& classPath);

  // The JavaVM*, for JniNativeLayer.
  void* vm() const { return vm_; }
  // A new object of the class (dotted name) made by its constructor taking one String, as a
  // global reference (a jobject); nullptr, logged, on failure. Release it with DeleteObject.
  void* NewObject(const std::string& className, const std::string& argument);
  void DeleteObject(void* object);

 private:
  explicit HostJvm(void* vm) : vm_(vm) {}
  void* vm_;
};

}  // namespace engine
