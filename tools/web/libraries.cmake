# The libraries of the web build, built for the browser by scripts/web into
# TOYPHONE_WEB_PREFIX, as the targets the desktop build finds on the machine.
set(TOYPHONE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the browser")
if(NOT IS_DIRECTORY "${TOYPHONE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "TOYPHONE_WEB_PREFIX ('${TOYPHONE_WEB_PREFIX}') holds no libraries: build with scripts/web")
endif()

function(toyphone_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE "${TOYPHONE_WEB_PREFIX}/include"
                                                 "${TOYPHONE_WEB_PREFIX}/include/SDL2")
  set(files "")
  foreach(name IN LISTS ARGN)
    list(APPEND files "${TOYPHONE_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  target_link_libraries(${target} INTERFACE ${files})
endfunction()

toyphone_web_library(PkgConfig::SDL2 SDL2)
toyphone_web_library(PkgConfig::SDL2_MIXER SDL2_mixer SDL2)
toyphone_web_library(PkgConfig::SDL2_IMAGE SDL2_image SDL2)
toyphone_web_library(PkgConfig::VORBISFILE vorbisfile vorbis ogg)
toyphone_web_library(PkgConfig::EBUR128 ebur128)
toyphone_web_library(box2d::box2d box2d)
toyphone_web_library(nlohmann_json::nlohmann_json)
toyphone_web_library(fmt::fmt)
# Debian's fmt is a compiled library; the browser takes its headers alone.
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# This compiler's libc++ has coroutines only as std::experimental
# (engine/core/coroutine.h), which it calls deprecated at every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Exceptions are how the engine keeps a game's fault to the call it happened in.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# -O2: close to -O3's speed for much less build time, which every CI run pays.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options(-O2)

# The software renderer's spans through the browser's SIMD (SSE2 as
# emscripten translates it), blending and sampling three to four times
# faster, and the canvas's pixels made from the frame's four at a time.
# Every browser since 2023 has it (Chrome 91, Firefox 89, Safari 16.4).
set_source_files_properties("${CMAKE_SOURCE_DIR}/engine/render/span_fill.cpp"
                            "${CMAKE_SOURCE_DIR}/engine/render/web_canvas.cpp" PROPERTIES COMPILE_OPTIONS "-msimd128;-msse2")
