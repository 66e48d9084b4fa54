# The game's sounds. Sources and what they become under the resource folder:
#   content/voices.tsv              Voices/LANG/NN.ogg, a folder per row of content/languages.json
#   content/music/FOLDER/NAME.score FOLDER/NAME.ogg   (fluidsynth + a GM font)
#   content/sounds/FOLDER/NAME.snd  FOLDER/NAME.ogg   (sox and espeak-ng)
# One command per clip, depending on its own source and its tools, so an
# edit rebuilds only the clips it touches. See docs/content-audio.md.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(program espeak-ng flite fluidsynth sox)
  find_program(TOYPHONE_PROGRAM_${program} ${program})
  if(NOT TOYPHONE_PROGRAM_${program})
    message(FATAL_ERROR "The sound build needs ${program}: run scripts/bootstrap, "
                        "or configure with -DTOYPHONE_CONTENT=OFF")
  endif()
endforeach()
# The loudness meter every clip is levelled with (tools/audio/common.py).
find_library(TOYPHONE_EBUR128 NAMES libebur128.so.1 ebur128)
if(NOT TOYPHONE_EBUR128)
  message(FATAL_ERROR "The sound build needs libebur128 (Debian: libebur128-1): run "
                      "scripts/bootstrap, or configure with -DTOYPHONE_CONTENT=OFF")
endif()
set(TOYPHONE_SOUND_FONT "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3" CACHE FILEPATH
    "General MIDI sound font the music is played with (Debian: musescore-general-soundfont-small)")
if(NOT EXISTS "${TOYPHONE_SOUND_FONT}")
  message(FATAL_ERROR "Sound font ${TOYPHONE_SOUND_FONT} is missing: install the Debian package "
                      "musescore-general-soundfont-small (scripts/bootstrap does), "
                      "or configure with -DTOYPHONE_CONTENT=OFF")
endif()

set(_audio_tools "${CMAKE_CURRENT_LIST_DIR}")
set(_audio_work "${CMAKE_BINARY_DIR}/audio")
set(_audio_clips "")

# Voices: the table and its pronunciations are split at configure time into
# one text file per clip, rewritten only when what is said changed, so
# editing a line re-speaks only it.
set(_voice_table "${CMAKE_SOURCE_DIR}/content/voices.tsv")
set(_said_as_table "${CMAKE_SOURCE_DIR}/content/pronunciations.tsv")
set(_languages_table "${CMAKE_SOURCE_DIR}/content/languages.json")  # the speakers
execute_process(
  COMMAND "${Python3_EXECUTABLE}" -B "${_audio_tools}/voices.py" split
          "${_voice_table}" "${_said_as_table}" "${_audio_work}/voices"
  OUTPUT_VARIABLE _voice_clips ERROR_VARIABLE _voice_error RESULT_VARIABLE _voice_status)
if(NOT _voice_status EQUAL 0)
  message(FATAL_ERROR "${_voice_error}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${_voice_table}" "${_said_as_table}" "${_languages_table}" "${_audio_tools}/voices.py")
foreach(clip IN LISTS _voice_clips)
  cmake_path(GET clip PARENT_PATH lang)
  set(out "${TOYPHONE_RESOURCE_DIR}/Voices/${clip}.ogg")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${Python3_EXECUTABLE}" -B "${_audio_tools}/voices.py" render
            "${lang}" "${_audio_work}/voices/${clip}.txt" "${out}"
    DEPENDS "${_audio_work}/voices/${clip}.txt" "${_languages_table}"
            "${_audio_tools}/voices.py" "${_audio_tools}/common.py"
    COMMENT "Voice ${clip}"
    VERBATIM)
  list(APPEND _audio_clips "${out}")
endforeach()

# Music: every score under content/music is one clip.
file(GLOB_RECURSE _scores CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/music/*.score")
foreach(score IN LISTS _scores)
  cmake_path(RELATIVE_PATH score BASE_DIRECTORY "${CMAKE_SOURCE_DIR}/content/music"
             OUTPUT_VARIABLE rel)
  cmake_path(REPLACE_EXTENSION rel ".ogg")
  set(out "${TOYPHONE_RESOURCE_DIR}/${rel}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${Python3_EXECUTABLE}" -B "${_audio_tools}/score.py"
            --font "${TOYPHONE_SOUND_FONT}" "${score}" "${out}"
    DEPENDS "${score}" "${TOYPHONE_SOUND_FONT}"
            "${_audio_tools}/score.py" "${_audio_tools}/common.py"
    COMMENT "Music ${rel}"
    VERBATIM)
  list(APPEND _audio_clips "${out}")
endforeach()

# Sound effects: every recipe under content/sounds is one clip; the scores a
# recipe plays come from its depfile.
file(GLOB_RECURSE _recipes CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/sounds/*.snd")
foreach(recipe IN LISTS _recipes)
  cmake_path(RELATIVE_PATH recipe BASE_DIRECTORY "${CMAKE_SOURCE_DIR}/content/sounds"
             OUTPUT_VARIABLE rel)
  cmake_path(REPLACE_EXTENSION rel ".ogg")
  set(out "${TOYPHONE_RESOURCE_DIR}/${rel}")
  set(deps "${_audio_work}/deps/${rel}.d")
  cmake_path(GET deps PARENT_PATH deps_dir)
  file(MAKE_DIRECTORY "${deps_dir}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${Python3_EXECUTABLE}" -B "${_audio_tools}/recipe.py"
            --font "${TOYPHONE_SOUND_FONT}" "${recipe}" "${out}" "${deps}"
    DEPENDS "${recipe}" "${TOYPHONE_SOUND_FONT}" "${_audio_tools}/recipe.py"
            "${_audio_tools}/score.py" "${_audio_tools}/common.py"
    DEPFILE "${deps}"
    COMMENT "Sound ${rel}"
    VERBATIM)
  list(APPEND _audio_clips "${out}")
endforeach()

add_custom_target(audio_resources DEPENDS ${_audio_clips})
add_dependencies(resources audio_resources)

# Measures every built clip: lengths, clipping, clicks at the edges, loop seams.
add_custom_target(audio_check
  COMMAND "${Python3_EXECUTABLE}" -B "${_audio_tools}/check.py" "${TOYPHONE_RESOURCE_DIR}"
  USES_TERMINAL
  VERBATIM)
add_dependencies(audio_check audio_resources)
