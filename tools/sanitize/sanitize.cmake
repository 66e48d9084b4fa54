# Builds every target of the project with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report ends the program with an error, so
# a test that touches bad memory or undefined behaviour fails. Included at
# the end of the top CMakeLists.txt, once every target exists, and walks them
# all: no target has to ask for it. Under TOYPHONE_FUZZ the code is also
# instrumented for libFuzzer's coverage.
set(toyphone_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang 14 can't build coroutines whose calls it also checks for function
  # type ("cannot represent a difference across sections"), so that one
  # check gives way.
  list(APPEND toyphone_sanitize_flags -fno-sanitize=function)
endif()
if(TOYPHONE_FUZZ)
  list(APPEND toyphone_sanitize_flags -fsanitize=fuzzer-no-link)
endif()

function(toyphone_sanitize_directory dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
      target_compile_options(${target} PRIVATE ${toyphone_sanitize_flags})
    elseif(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      target_compile_options(${target} PRIVATE ${toyphone_sanitize_flags})
      target_link_options(${target} PRIVATE ${toyphone_sanitize_flags})
      # The programs carry their sanitizer settings, so they hold whoever runs them.
      target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tools/sanitize/default_options.cpp")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    toyphone_sanitize_directory("${subdirectory}")
  endforeach()
endfunction()

toyphone_sanitize_directory("${CMAKE_SOURCE_DIR}")
