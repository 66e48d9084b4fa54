# Fails when a file under engine/ includes a header under game/: the game
# stands on the engine, never the other way round. Run by the build
# (cmake -DSOURCE_DIR=... -P tools/check_layering.cmake).
file(GLOB_RECURSE engine_files "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp")
set(offenders "")
foreach(file ${engine_files})
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]game/")
  if(includes)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
    list(APPEND offenders "${relative}: ${includes}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " lines)
  message(FATAL_ERROR "the engine includes the game:\n  ${lines}")
endif()
