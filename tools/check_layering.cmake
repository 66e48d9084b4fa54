# Fails when an include crosses the layers the wrong way: a file under
# engine/ includes a header under game/ (the game stands on the engine, never
# the other way round), or a file in one of game/'s folders includes a
# header from a folder the table below doesn't let it stand on. Run by the
# build (cmake -DSOURCE_DIR=... -P tools/check_layering.cmake) and by its
# test (tests/layering).
cmake_minimum_required(VERSION 3.25)

# What each game folder stands on, lowest first: a folder may include its
# own headers, the folders named on its row and whatever those may include.
# The files at game/'s top (the game's description and main) may include any.
# The keyboard's and the monkey's description and the checks read the game
# screen as the panels make it.
set(game_layers
    "base:"
    "sound_families:base"
    "settings:sound_families"
    "toys:sound_families"
    "screens:settings toys"
    "panels:screens"
    "description:panels"
    "checks:panels"
    "corner:panels"
    "recording:corner")

set(offenders "")

file(GLOB_RECURSE engine_files "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp")
foreach(file ${engine_files})
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]game/")
  if(includes)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
    list(APPEND offenders "${relative}: ${includes} (the engine includes the game)")
  endif()
endforeach()

# allowed_<folder>: the folder itself and every folder below it on the table.
set(game_folders "")
foreach(row ${game_layers})
  string(REPLACE ":" ";" parts "${row}")
  list(GET parts 0 folder)
  list(LENGTH parts length)
  set(allowed_${folder} ${folder})
  if(length GREATER 1)
    list(GET parts 1 below)
    string(REPLACE " " ";" below "${below}")
    foreach(lower ${below})
      if(NOT DEFINED allowed_${lower})
        message(FATAL_ERROR "check_layering: ${folder} stands on ${lower}, which no row above it names")
      endif()
      list(APPEND allowed_${folder} ${allowed_${lower}})
    endforeach()
    list(REMOVE_DUPLICATES allowed_${folder})
  endif()
  list(APPEND game_folders ${folder})
endforeach()

file(GLOB_RECURSE game_files "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")
foreach(file ${game_files})
  file(RELATIVE_PATH relative "${SOURCE_DIR}/game" "${file}")
  if(NOT relative MATCHES "/")
    continue()
  endif()
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  if(NOT folder IN_LIST game_folders)
    list(APPEND offenders "game/${relative}: game/${folder} has no row in tools/check_layering.cmake")
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]game/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"<]*[\"<]game/([^\">]*)[\">].*" "\\1" header "${line}")
    if(header MATCHES "/")
      string(REGEX REPLACE "/.*" "" target "${header}")
    else()
      set(target "game's top")
    endif()
    if(NOT target IN_LIST allowed_${folder})
      string(REPLACE ";" " " allowed "${allowed_${folder}}")
      list(APPEND offenders "game/${relative}: ${line} (${folder} may include ${allowed})")
    endif()
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " lines)
  message(FATAL_ERROR "includes against the layers:\n  ${lines}")
endif()
