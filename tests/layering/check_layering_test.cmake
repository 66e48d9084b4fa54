# Runs tools/check_layering.cmake over one tree per case below, made under
# WORK_DIR: a file at the given place holding the given include. Each case
# says whether the check passes ("allowed") or fails naming the file
# ("forbidden"). Fails naming every case that went otherwise.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P tests/layering/check_layering_test.cmake
cmake_minimum_required(VERSION 3.25)

# file | include line | allowed or forbidden
set(cases
    "engine/core/clock.h|#include \"game/base/game_state.h\"|forbidden"
    "engine/app/app.cpp|#include <game/game_kinds.h>|forbidden"
    "game/base/helper.h|#include \"game/sound_families/voices_controller.h\"|forbidden"
    "game/sound_families/voices_controller.cpp|#include \"game/settings/game_settings.h\"|forbidden"
    "game/sound_families/voices_controller.cpp|#include \"game/recording/recording_mode.h\"|forbidden"
    "game/settings/game_settings.cpp|#include \"game/toys/ball.h\"|forbidden"
    "game/toys/ball.cpp|#include \"game/settings/game_settings.h\"|forbidden"
    "game/screens/swipe_script.cpp|#include \"game/panels/game_buttons_controller.h\"|forbidden"
    "game/screens/level.cpp|  #  include \"game/corner/wind_down.h\"|forbidden"
    "game/panels/color_panel.cpp|#include \"game/corner/wind_down.h\"|forbidden"
    "game/description/key_map.cpp|#include \"game/corner/wind_down.h\"|forbidden"
    "game/checks/invariants.cpp|#include \"game/recording/recording_mode.h\"|forbidden"
    "game/base/local.h|#include \"game/game_kinds.h\"|forbidden"
    "game/extras/extra.cpp|#include \"game/base/local.h\"|forbidden"
    "game/base/helper.cpp|#include \"game/base/helper.h\"|allowed"
    "game/sound_families/voices_controller.cpp|#include \"game/base/volume_store.h\"|allowed"
    "game/screens/swipe_script.cpp|#include \"game/base/touch_throttle.h\"|allowed"
    "game/screens/level.cpp|#include \"game/toys/ball.h\"|allowed"
    "game/panels/color_panel.cpp|#include \"game/screens/level.h\"|allowed"
    "game/panels/color_panel.cpp|#include \"game/base/local.h\"|allowed"
    "game/description/key_map.cpp|#include \"game/panels/panel_kinds.h\"|allowed"
    "game/corner/wind_down.cpp|#include \"game/panels/game_buttons_controller.h\"|allowed"
    "game/recording/recording_mode.cpp|#include \"game/corner/parent_corner.h\"|allowed"
    "game/game_kinds.cpp|#include \"game/recording/recording_mode.h\"|allowed"
    "engine/core/clock.h|#include \"engine/core/engine.h\"|allowed")

set(failures "")
set(index 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 include)
  list(GET fields 2 expected)
  math(EXPR index "${index} + 1")
  set(tree "${WORK_DIR}/${index}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "// A case of the layering check.\n${include}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -P "${SOURCE_DIR}/tools/check_layering.cmake"
                  RESULT_VARIABLE status ERROR_VARIABLE output OUTPUT_QUIET)
  if(expected STREQUAL "allowed" AND NOT status EQUAL 0)
    list(APPEND failures "${file} with '${include}' failed the check:\n${output}")
  elseif(expected STREQUAL "forbidden")
    string(FIND "${output}" "${file}" named)
    if(status EQUAL 0 OR named EQUAL -1)
      list(APPEND failures "${file} with '${include}' passed the check or wasn't named (status ${status}):\n${output}")
    endif()
  endif()
endforeach()

# The tree as it is keeps its layers.
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -P "${SOURCE_DIR}/tools/check_layering.cmake"
                RESULT_VARIABLE status ERROR_VARIABLE output OUTPUT_QUIET)
if(NOT status EQUAL 0)
  list(APPEND failures "the tree as it is failed the check:\n${output}")
endif()

if(failures)
  list(JOIN failures "\n" lines)
  message(FATAL_ERROR "${lines}")
endif()
