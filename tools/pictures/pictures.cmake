# Renders the game's pictures: every row of content/art/pictures.tsv becomes
# one PNG under ${TOYPHONE_RESOURCE_DIR}/pictures/, drawn by rsvg-convert from
# its SVG source at the row's size, so a changed SVG rebuilds only its PNGs.
# The manifest is copied beside them, since the scenes need its pivots.

find_program(TOYPHONE_RSVG_CONVERT rsvg-convert)
if(NOT TOYPHONE_RSVG_CONVERT)
  message(FATAL_ERROR "pictures: rsvg-convert not found; install the Debian package librsvg2-bin (scripts/bootstrap does)")
endif()

set(_art_dir "${CMAKE_SOURCE_DIR}/content/art")
set(_manifest "${_art_dir}/pictures.tsv")
set(_pictures_dir "${TOYPHONE_RESOURCE_DIR}/pictures")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_manifest}")

file(STRINGS "${_manifest}" _rows ENCODING UTF-8)
set(_pngs "")
set(_seen "")
foreach(_row IN LISTS _rows)
  # Comment lines and the header row carry no picture.
  if(_row MATCHES "^#" OR _row MATCHES "^path\t" OR _row STREQUAL "")
    continue()
  endif()
  if(NOT _row MATCHES "^([^\t]+)\t([0-9]+)\t([0-9]+)\t(-?[0-9.]+)\t(-?[0-9.]+)\t([^\t]+\\.svg)\t")
    message(FATAL_ERROR "pictures.tsv: bad row (want path, width, height, pivot x, pivot y, source, what): ${_row}")
  endif()
  set(_path "${CMAKE_MATCH_1}")
  set(_width "${CMAKE_MATCH_2}")
  set(_height "${CMAKE_MATCH_3}")
  set(_source "${_art_dir}/${CMAKE_MATCH_6}")
  if(NOT EXISTS "${_source}")
    message(FATAL_ERROR "pictures.tsv: ${_path} names a missing source ${CMAKE_MATCH_6}")
  endif()
  if("${_path}" IN_LIST _seen)
    message(FATAL_ERROR "pictures.tsv: ${_path} is listed twice")
  endif()
  list(APPEND _seen "${_path}")

  set(_png "${_pictures_dir}/${_path}.png")
  get_filename_component(_png_dir "${_png}" DIRECTORY)
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_png_dir}"
    COMMAND "${TOYPHONE_RSVG_CONVERT}" -w ${_width} -h ${_height} "${_source}" -o "${_png}"
    DEPENDS "${_source}"
    COMMENT "Picture ${_path}.png"
    VERBATIM)
  list(APPEND _pngs "${_png}")
endforeach()

add_custom_command(
  OUTPUT "${_pictures_dir}/pictures.tsv"
  COMMAND "${CMAKE_COMMAND}" -E copy "${_manifest}" "${_pictures_dir}/pictures.tsv"
  DEPENDS "${_manifest}"
  COMMENT "Picture manifest"
  VERBATIM)

add_custom_target(pictures DEPENDS ${_pngs} "${_pictures_dir}/pictures.tsv")
add_dependencies(resources pictures)
