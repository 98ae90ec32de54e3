# The skin's tests: sprites, composition, knobs, indicator, setters, tray pictures.
add_executable(skin_unit_tests
    DisplayFixture.cpp
    ../gfx/TextGrid.cpp
    SkinBuildTest.cpp
    DialTest.cpp
    DisplayStateTest.cpp
    CompositionTest.cpp
    KnobDrawTest.cpp
    MuteStateTest.cpp
    IndicatorTest.cpp
    SchemeSettersTest.cpp
    TrayPicturesTest.cpp)
target_include_directories(skin_unit_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../gfx)
target_link_libraries(skin_unit_tests PRIVATE korvane_main_skin GTest::gtest_main)
gtest_discover_tests(skin_unit_tests PROPERTIES LABELS unit)
