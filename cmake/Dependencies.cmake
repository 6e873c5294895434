# Third-party libraries, found once for the whole tree.
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)

if(EMSCRIPTEN)
  # In a browser (scripts/web.sh builds the libraries above for it): emscripten's own OpenAL, GL
  # without a loader, the page's own HTTP request, and no Java VM.
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)
else()
  find_package(OpenAL REQUIRED)
  find_package(CURL REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
endif()

# The JNI native layer is for Android builds and for its tests, which run it in a host VM and
# compile the Java side with that JDK's javac; a player's desktop build needs no JDK. Debian's JDK,
# even where another one comes first.
if(ANDROID)
  find_package(JNI REQUIRED)
elseif(TC_BUILD_TESTS)
  file(GLOB TC_DEBIAN_JDK "/usr/lib/jvm/java-17-openjdk-*")
  if(TC_DEBIAN_JDK)
    list(GET TC_DEBIAN_JDK 0 TC_DEBIAN_JDK)
    set(ENV{JAVA_HOME} "${TC_DEBIAN_JDK}")
  endif()
  find_package(JNI REQUIRED COMPONENTS JVM)
endif()

# What only the tests and the benchmarks use.
if(TC_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
  find_program(TC_JAVAC javac HINTS "$ENV{JAVA_HOME}/bin" NO_DEFAULT_PATH REQUIRED)
endif()
if(TC_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
