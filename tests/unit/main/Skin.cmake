# The skin's tests.
