# Fails when the Voices enumeration (game/sound_families/voices_controller.h)
# and the rows of content/voices.tsv disagree: a voice's clip is the row whose
# number is its value plus 1, so a voice added to one and not the other, or
# in another place, would make the phone say the wrong word. Run by the build
# (cmake -DSOURCE_DIR=... -P tools/check_voices.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/named_enum.cmake")
read_named_enum(names game/sound_families/voices_controller.h Voices)

file(STRINGS "${SOURCE_DIR}/content/voices.tsv" rows REGEX "^[^#]" ENCODING UTF-8)
list(LENGTH names count)
list(LENGTH rows rowCount)
if(NOT count EQUAL rowCount)
  message(FATAL_ERROR "Voices has ${count} values but content/voices.tsv ${rowCount} rows")
endif()
set(index 0)
foreach(row ${rows})
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 0 number)
  list(GET fields 1 key)
  list(GET names ${index} name)
  math(EXPR expected "${index} + 1")
  if(NOT number EQUAL expected OR NOT key STREQUAL name)
    message(FATAL_ERROR "content/voices.tsv row '${number} ${key}' is not Voices::${name}, clip ${expected}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
