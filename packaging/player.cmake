# The player's build: the game and its resources, optimised, and nothing a
# developer needs (no tests, benchmarks or fuzz targets). Given to CMake as
# `cmake -C packaging/player.cmake` by scripts/play (a new build folder) and
# by debian/rules, which would otherwise ask for no build type at all.
set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
set(TOYPHONE_TESTS OFF CACHE BOOL "")
set(TOYPHONE_BENCH OFF CACHE BOOL "")
