#include "platform/render/gl_test_surface.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

// Mesa's and D-Bus's own allocations live until the process ends; under LeakSanitizer they are
// not ours. (They can be named only while the driver stays loaded: PrepareOffscreenDrawing.)
// The leak checker's scan of thread-local storage crashes now and then once the driver's
// libraries are loaded, so drawing programs skip it; what the dynamic loader and SDL then keep
// only in thread-local storage is not ours either.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libdbus-1.so\nleak:libSDL2-2.0.so\nleak:add_to_global_resize\n"
         "leak:_dl_map_object_deps\n";
}

namespace tctest {
namespace {

// Mesa's driver unloads at exit before the leak checker runs, leaving its allocations without a
// name to suppress; holding it loaded keeps them attributable.
void KeepSoftwareDriverLoaded() {
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                           "/usr/lib/dri/swrast_dri.so"})
    if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) return;
}

}  // namespace

void PrepareOffscreenDrawing() {
  static const bool prepared = [] {
    KeepSoftwareDriverLoaded();
    const auto cache = std::filesystem::temp_directory_path() / ("tc_mesa_cache_" + std::to_string(getpid()));
    setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
    static const struct RemoveCache {
      std::filesystem::path path;
      ~RemoveCache() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
    } removeCache{cache};
    return true;
  }();
  (void)prepared;
}

engine::GlSurface& TestSurface(engine::GlApi api) {
  static std::unique_ptr<engine::GlSurface> surface = [api] {
    PrepareOffscreenDrawing();
    engine::GlSurfaceSettings settings;
    settings.videoDriver = "offscreen";
    settings.api = api;
    std::string error;
    auto made = engine::GlSurface::Create(settings, &error);
    if (!made) ADD_FAILURE() << error;
    return made;
  }();
  if (!surface) std::abort();
  return *surface;
}

}  // namespace tctest
