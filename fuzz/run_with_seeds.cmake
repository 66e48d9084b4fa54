# Runs one fuzz target (FUZZER, its flags in FLAGS) over its seed folders
# (SEEDS), leaving out those that don't exist: the game's built resources
# are seeds only where they have been built. Lists are joined with "|".
string(REPLACE "|" ";" flags "${FLAGS}")
string(REPLACE "|" ";" seeds "${SEEDS}")
set(existing)
foreach(folder ${seeds})
  if(IS_DIRECTORY "${folder}")
    list(APPEND existing "${folder}")
  endif()
endforeach()
execute_process(COMMAND "${FUZZER}" ${flags} ${existing} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} ended with ${status}")
endif()
