# A Debian package of what `cmake --install` installs: `cpack -G DEB` in
# the build folder. Its dependencies come from dpkg-shlibdeps.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orsolind Software")
set(CPACK_PACKAGE_CONTACT "${KORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "volume control with a skinned dial in the system tray")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Only the programs' own files: the tests and benchmarks install nothing.

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KORVANE_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The private library is found through the run path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/hook)
# The dialogs' font, whose letters their layout was measured in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra")
# What the program needs beyond the libraries it links: the sound server's
# ALSA plugin (either one) and the desktop's opener for the help.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2-plugins | pipewire-alsa, xdg-utils")
# A private library needs no shlibs file and no ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Korvane controls the master output of the sound card from a small window\n\
drawn from its own pictures: one dial knob sets volume and balance at once,\n\
sliders set treble and bass, buttons mute and normalize. It lives in the\n\
system tray, stores four presets and answers global hotkeys on X11.\n\
The package also holds the free edition, KorvaneFree ${KORVANE_FREE_VERSION}.")

include(CPack)
