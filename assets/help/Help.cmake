# The help pages. They are copied beside the built programs, where an
# uninstalled program finds them (<its folder>/help), and installed under
# share/korvane/help, where an installed one does (<its folder>/../share/...).
file(GLOB KORVANE_HELP_PAGES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/*.html ${CMAKE_CURRENT_LIST_DIR}/*.css)
set(KORVANE_HELP_BUILD_FOLDER ${CMAKE_BINARY_DIR}/main/help
    CACHE INTERNAL "The help pages beside the built programs")

set(KORVANE_HELP_COPIES)
foreach(page IN LISTS KORVANE_HELP_PAGES)
    get_filename_component(name ${page} NAME)
    list(APPEND KORVANE_HELP_COPIES ${KORVANE_HELP_BUILD_FOLDER}/${name})
endforeach()
add_custom_command(OUTPUT ${KORVANE_HELP_COPIES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE_HELP_BUILD_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KORVANE_HELP_PAGES} ${KORVANE_HELP_BUILD_FOLDER}
    DEPENDS ${KORVANE_HELP_PAGES}
    COMMENT "Copying the help pages beside the programs")
add_custom_target(korvane_help ALL DEPENDS ${KORVANE_HELP_COPIES})

install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/korvane/help
    FILES_MATCHING PATTERN "*.html" PATTERN "*.css")
