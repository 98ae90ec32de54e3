# The help pages of both editions. Each program's are copied beside it,
# where an uninstalled program finds them (<its folder>/help), and installed
# under share/<its help name>/help, where an installed one does
# (<its folder>/../share/...).
function(korvane_help target build_folder help_name)
    set(copies)
    foreach(page IN LISTS ARGN)
        get_filename_component(name ${page} NAME)
        list(APPEND copies ${build_folder}/${name})
    endforeach()
    add_custom_command(OUTPUT ${copies}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${build_folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARGN} ${build_folder}
        DEPENDS ${ARGN}
        COMMENT "Copying the help pages of ${help_name} beside the program")
    add_custom_target(${target} ALL DEPENDS ${copies})
    install(FILES ${ARGN} DESTINATION ${CMAKE_INSTALL_DATADIR}/${help_name}/help)
endfunction()

set(KORVANE_HELP_SOURCE ${CMAKE_CURRENT_LIST_DIR})
file(GLOB KORVANE_HELP_PAGES CONFIGURE_DEPENDS ${KORVANE_HELP_SOURCE}/*.html ${KORVANE_HELP_SOURCE}/*.css)
set(KORVANE_HELP_BUILD_FOLDER ${CMAKE_BINARY_DIR}/main/help
    CACHE INTERNAL "The full edition's help pages beside the built program")
korvane_help(korvane_help ${KORVANE_HELP_BUILD_FOLDER} korvane ${KORVANE_HELP_PAGES})

# The free edition's contents, and the pages of the full edition's help that
# its about box opens.
set(KORVANE_FREE_HELP_PAGES
    ${KORVANE_HELP_SOURCE}/../help-free/index.html
    ${KORVANE_HELP_SOURCE}/context-90.html
    ${KORVANE_HELP_SOURCE}/context-100.html
    ${KORVANE_HELP_SOURCE}/context-110.html
    ${KORVANE_HELP_SOURCE}/style.css)
set(KORVANE_FREE_HELP_BUILD_FOLDER ${CMAKE_BINARY_DIR}/free/help
    CACHE INTERNAL "The free edition's help pages beside the built program")
korvane_help(korvane_free_help ${KORVANE_FREE_HELP_BUILD_FOLDER} KorvaneFree ${KORVANE_FREE_HELP_PAGES})
