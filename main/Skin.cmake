# The skin library (korvane_main_skin): sprites, composition, knobs, indicator.
