# Copies the scene files content/scenes/*.json to ${TOYPHONE_RESOURCE_DIR}/scenes/,
# where the scene loader reads them, and the animator controllers they name,
# content/anim/*.json, to ${TOYPHONE_RESOURCE_DIR}/anim/. Each copy is a custom
# command depending on its source; a new or removed file reconfigures through
# the glob.

set(_scene_outputs "")
foreach(_folder scenes anim)
  set(_source_dir "${CMAKE_SOURCE_DIR}/content/${_folder}")
  set(_output_dir "${TOYPHONE_RESOURCE_DIR}/${_folder}")
  file(GLOB _sources CONFIGURE_DEPENDS "${_source_dir}/*.json")
  foreach(_source IN LISTS _sources)
    get_filename_component(_name "${_source}" NAME)
    set(_output "${_output_dir}/${_name}")
    add_custom_command(
      OUTPUT "${_output}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${_output_dir}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${_source}" "${_output}"
      DEPENDS "${_source}"
      COMMENT "Scene data ${_folder}/${_name}"
      VERBATIM)
    list(APPEND _scene_outputs "${_output}")
  endforeach()
endforeach()

add_custom_target(scenes DEPENDS ${_scene_outputs})
add_dependencies(resources scenes)
