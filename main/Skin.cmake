# The skin library (korvane_main_skin): sprites, composition, knobs, indicator.
add_library(korvane_main_skin STATIC
    Skin.cpp
    SpriteColouring.cpp
    DialBuild.cpp
    Display.cpp
    DisplayKnobs.cpp
    DisplayIndicator.cpp
    IndicatorText.cpp
    MixerRanges.cpp
    SchemeSetters.cpp
    TrayPictures.cpp)
target_include_directories(korvane_main_skin PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(korvane_main_skin PUBLIC
    korvane_main_core korvane_gfx korvane_assets korvane_mixer korvane_registry korvane_vcl_core)
