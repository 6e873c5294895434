#include "virtual_display.h"

#include <unistd.h>

#include <cstdlib>

namespace tc_test {
namespace {

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

bool CanDriveWindows() { return OnPath("xvfb-run") && OnPath("xdotool"); }

int RunOnVirtualDisplay(const std::filesystem::path& script) {
  // xvfb-run looks for a free display from a number of this process's, so that runs started at
  // the same moment do not pick the same one.
  const std::string command = "xvfb-run -a -n " + std::to_string(100 + getpid() % 800) +
                              " -s \"-screen 0 1280x1024x24\" sh " + script.string() + " 2>&1";
  return std::system(command.c_str());
}

}  // namespace tc_test
