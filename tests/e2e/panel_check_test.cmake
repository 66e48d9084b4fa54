# tools/check_panels.cmake passes on the tree and fails, naming what
# differs, on a copy whose panel table has two panels swapped or whose scene
# opens a level on another item. Run by ctest
# (cmake -DSOURCE_DIR=... -DWORK_DIR=... -P tests/e2e/panel_check_test.cmake).
set(check "${SOURCE_DIR}/tools/check_panels.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -P "${check}" RESULT_VARIABLE status
                ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the check fails on the tree:\n${output}")
endif()

file(READ "${SOURCE_DIR}/game/screens/panel_registry.h" table)
file(READ "${SOURCE_DIR}/content/scenes/Scene.json" scene)
string(REPLACE "&kMusicPanel,\n    &kAnimalPanel," "&kAnimalPanel,\n    &kMusicPanel," swapped "${table}")
string(REPLACE "\"Default\": 4" "\"Default\": 3" reopened "${scene}")
# Writes the copy `name` of the table and the scene and expects the check to
# fail on it with a line containing `expected`.
function(expect_failure name caseTable caseScene expected)
  set(copy "${WORK_DIR}/${name}")
  file(WRITE "${copy}/game/screens/panel_registry.h" "${caseTable}")
  file(WRITE "${copy}/content/scenes/Scene.json" "${caseScene}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${copy} -P "${check}" RESULT_VARIABLE status
                  ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  string(FIND "${output}" "${expected}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${name}: the check gave ${status} and said:\n${output}\nnot: ${expected}")
  endif()
endfunction()
expect_failure(swapped "${swapped}" "${scene}"
               "(kAnimalPanel): the scene has 'Canvas/Game/Display/GamePanels/MusicPanel'")
expect_failure(reopened "${table}" "${reopened}" "(kColorPanel): the scene has '3', the table '4'")
