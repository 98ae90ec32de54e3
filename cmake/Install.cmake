# What `cmake --install` puts where, for both editions. Included at the end
# of the top-level list, once every program target exists, so the free
# edition is installed too when it is built.

set(KORVANE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# The hook library is private to the programs: in a folder of our own, found
# through the programs' run path, never in the system's library path. Under
# /usr it sits in the architecture's library folder, as Debian keeps private
# libraries (and so CPack adds no ldconfig calls); elsewhere in lib/korvane.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(KORVANE_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/korvane)
else()
    set(KORVANE_PRIVATE_LIBDIR lib/korvane)
endif()
set(KORVANE_DATADIR ${CMAKE_INSTALL_DATADIR}/korvane)
set(KORVANE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/korvane)
set(KORVANE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KORVANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)

find_program(GZIP_PROGRAM gzip REQUIRED)

# Compressed as Debian wants them: the best ratio and no time stamp inside.
function(korvane_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${output}")
endfunction()

# A program, its menu entry, icons and manual page under its own name.
function(korvane_install_program target)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${KORVANE_PRIVATE_LIBDIR}")
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${KORVANE_PACKAGING_DIR}/${target}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    set(icons)
    foreach(size IN LISTS KORVANE_ICON_SIZES)
        list(APPEND icons ${KORVANE_GENERATED_DIR}/icons/${target}-${size}.png)
    endforeach()
    add_custom_command(OUTPUT ${icons}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE_GENERATED_DIR}/icons
        COMMAND render-icons ${KORVANE_GENERATED_DIR}/icons ${target} ${KORVANE_ICON_SIZES}
        DEPENDS render-icons
        COMMENT "Rendering the icons of ${target}")
    # The page's header names the version the program itself names.
    configure_file(${KORVANE_PACKAGING_DIR}/${target}.1 ${KORVANE_GENERATED_DIR}/${target}.1 @ONLY)
    set(manual ${KORVANE_GENERATED_DIR}/${target}.1.gz)
    korvane_gzip(${KORVANE_GENERATED_DIR}/${target}.1 ${manual})
    add_custom_target(${target}_desktop_files ALL DEPENDS ${icons} ${manual})

    foreach(size IN LISTS KORVANE_ICON_SIZES)
        install(FILES ${KORVANE_GENERATED_DIR}/icons/${target}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${target}.png)
    endforeach()
    install(FILES ${KORVANE_PACKAGING_DIR}/korvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${target}.svg)
    install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

korvane_install_program(korvane)
install(TARGETS KRVHOOK LIBRARY DESTINATION ${KORVANE_PRIVATE_LIBDIR})
install(TARGETS korvane_alsa LIBRARY DESTINATION ${KORVANE_PRIVATE_LIBDIR})
configure_file(${KORVANE_PACKAGING_DIR}/org.orsolind.Korvane.metainfo.xml
    ${KORVANE_GENERATED_DIR}/org.orsolind.Korvane.metainfo.xml @ONLY)
install(FILES ${KORVANE_GENERATED_DIR}/org.orsolind.Korvane.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Not switched on for anyone: the README tells how to copy it to ~/.config/autostart.
install(FILES ${KORVANE_PACKAGING_DIR}/korvane-autostart.desktop DESTINATION ${KORVANE_DATADIR})

if(TARGET KorvaneFree)
    korvane_install_program(KorvaneFree)
endif()

# Colour schemes to load from the options dialog, where the tree has them.
if(TARGET example_schemes)
    install(DIRECTORY ${KORVANE_SCHEMES_DIR}/ DESTINATION ${KORVANE_DATADIR}/schemes)
endif()

# The package's licence and history, where Debian looks for them.
set(KORVANE_PACKAGE_RELEASE 1 CACHE STRING "The Debian revision of the package")
set(KORVANE_PACKAGE_MAINTAINER "Orsolind Software <packages@orsolind.invalid>"
    CACHE STRING "The package's maintainer, as Debian writes it")
set(KORVANE_PACKAGE_VERSION ${PROJECT_VERSION}-${KORVANE_PACKAGE_RELEASE})
configure_file(${KORVANE_PACKAGING_DIR}/changelog.Debian.in
    ${KORVANE_GENERATED_DIR}/changelog.Debian @ONLY)
korvane_gzip(${KORVANE_GENERATED_DIR}/changelog.Debian
    ${KORVANE_GENERATED_DIR}/changelog.Debian.gz)
add_custom_target(korvane_package_docs ALL DEPENDS ${KORVANE_GENERATED_DIR}/changelog.Debian.gz)
install(FILES ${KORVANE_PACKAGING_DIR}/copyright ${KORVANE_GENERATED_DIR}/changelog.Debian.gz
    DESTINATION ${KORVANE_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
