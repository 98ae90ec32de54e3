# cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTree.cmake
# Installs the build into an empty prefix of its own, as a user's
# `cmake --install` would, so the checks see only what was installed.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
