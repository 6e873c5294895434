#pragma once
#include <filesystem>
#include <string>

namespace tc_test {

// Whether xvfb-run and xdotool are installed, to drive a window as a person would.
bool CanDriveWindows();

// Runs the shell script on a virtual display of its own (24-bit, 1280 x 1024); returns its exit
// code as std::system gives it.
int RunOnVirtualDisplay(const std::filesystem::path& script);

}  // namespace tc_test
