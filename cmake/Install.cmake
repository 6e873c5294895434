# What `cmake --install` and the packages hold. Component "game": the programs, the data in
# share/trenchcrowd, the desktop entry and the icon. Component "development": the engine and the ad
# kit as static libraries with their headers and the CMake package (find_package(Trenchcrowd)
# gives Trenchcrowd::engine and Trenchcrowd::adkit).
include(CMakePackageConfigHelpers)

set(TC_INSTALL_ASSETS "${CMAKE_INSTALL_DATADIR}/trenchcrowd")
set(tc_programs trenchcrowd)
if(TC_BUILD_TESTS)
  list(APPEND tc_programs trenchcrowd-ads trenchcrowd-levels trenchcrowd-services trenchcrowd-sounds
       trenchcrowd-terrain trenchcrowd-ui-pictures)
endif()
install(TARGETS ${tc_programs} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT game)
install(DIRECTORY "${TC_ASSETS_DIR}/" DESTINATION "${TC_INSTALL_ASSETS}" COMPONENT game)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/trenchcrowd.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
install(FILES "${TC_ASSETS_DIR}/ui/app_icon.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps"
        RENAME trenchcrowd.png COMPONENT game)

# The project's libraries that the given ones link, themselves included, however deep: what an
# export of them must hold, whichever library a later change makes them use.
function(tc_library_closure out)
  get_property(all GLOBAL PROPERTY TC_LIBRARIES)
  set(pending ${ARGN})
  set(found "")
  while(pending)
    list(POP_FRONT pending library)
    if(library IN_LIST found)
      continue()
    endif()
    list(APPEND found ${library})
    get_target_property(dependencies ${library} LINK_LIBRARIES)
    foreach(dependency ${dependencies})
      if(dependency IN_LIST all)
        list(APPEND pending ${dependency})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The libraries a game of its own builds on: the engine layer without the Java VM's, and the kit
# with its replay (which comes with the tools).
tc_library_closure(tc_engine_libraries tc_core tc_physics tc_render tc_render_gl tc_ui tc_audio tc_native
                   tc_native_presenter tc_net tc_app tc_cli)
set(tc_adkit_roots tc_ads tc_services)
if(TARGET tc_ads_replay)
  list(APPEND tc_adkit_roots tc_ads_replay)
endif()
tc_library_closure(tc_adkit_libraries ${tc_adkit_roots})
list(REMOVE_ITEM tc_adkit_libraries ${tc_engine_libraries})
if(TARGET tc_ads_replay)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/tools/ads/" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/trenchcrowd/replay"
          COMPONENT development FILES_MATCHING PATTERN "*.h")
endif()
add_library(tc_engine INTERFACE)
target_link_libraries(tc_engine INTERFACE ${tc_engine_libraries})
add_library(tc_adkit INTERFACE)
target_link_libraries(tc_adkit INTERFACE tc_engine ${tc_adkit_libraries})
set_target_properties(tc_engine PROPERTIES EXPORT_NAME engine)
set_target_properties(tc_adkit PROPERTIES EXPORT_NAME adkit)
add_library(Trenchcrowd::engine ALIAS tc_engine)
add_library(Trenchcrowd::adkit ALIAS tc_adkit)

install(TARGETS tc_engine tc_adkit ${tc_engine_libraries} ${tc_adkit_libraries} EXPORT TrenchcrowdTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development)
foreach(folder platform ads services)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/src/${folder}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/trenchcrowd"
          COMPONENT development FILES_MATCHING PATTERN "*.h")
endforeach()
set(tc_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Trenchcrowd")
install(EXPORT TrenchcrowdTargets NAMESPACE Trenchcrowd:: DESTINATION "${tc_package_dir}" COMPONENT development)
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/TrenchcrowdConfig.cmake.in"
                              "${PROJECT_BINARY_DIR}/TrenchcrowdConfig.cmake" INSTALL_DESTINATION "${tc_package_dir}"
                              PATH_VARS TC_INSTALL_ASSETS)
write_basic_package_version_file("${PROJECT_BINARY_DIR}/TrenchcrowdConfigVersion.cmake"
                                 COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/TrenchcrowdConfig.cmake" "${PROJECT_BINARY_DIR}/TrenchcrowdConfigVersion.cmake"
        DESTINATION "${tc_package_dir}" COMPONENT development)

# cpack -G DEB from the build folder: trenchcrowd_VERSION_ARCH.deb (the game) and
# trenchcrowd-dev_VERSION_ARCH.deb (the libraries), with the shared libraries they need found by
# dpkg-shlibdeps; the font is the one package it cannot see.
set(CPACK_PACKAGE_NAME trenchcrowd)
set(CPACK_PACKAGE_VENDOR "Trenchcrowd")
set(CPACK_PACKAGE_CONTACT "Trenchcrowd developers <dev@trenchcrowd.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D digging game: dig trenches, lead the crowd")
set(CPACK_PACKAGE_DESCRIPTION "Drag a finger over the ground to dig trenches; a crowd of soldiers runs through them, multiplies at number gates, fights the enemies and fills the bonus tower.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME trenchcrowd)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1-mesa-dri | libgl1")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME trenchcrowd-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libsdl2-dev, libepoxy-dev, libstb-dev, libfreetype-dev, libopenal-dev, libcurl4-openssl-dev, libbullet-dev, nlohmann-json3-dev, libcli11-dev, libglm-dev")
include(CPack)
