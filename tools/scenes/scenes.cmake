# Copies the scene files content/scenes/*.json to ${TOYPHONE_RESOURCE_DIR}/scenes/,
# where the scene loader reads them; each copy is a custom command depending
# on its source, and a new or removed file reconfigures through the glob.

set(_scenes_source_dir "${CMAKE_SOURCE_DIR}/content/scenes")
set(_scenes_dir "${TOYPHONE_RESOURCE_DIR}/scenes")
file(GLOB _scene_sources CONFIGURE_DEPENDS "${_scenes_source_dir}/*.json")

set(_scene_outputs "")
foreach(_source IN LISTS _scene_sources)
  get_filename_component(_name "${_source}" NAME)
  set(_output "${_scenes_dir}/${_name}")
  add_custom_command(
    OUTPUT "${_output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_scenes_dir}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${_source}" "${_output}"
    DEPENDS "${_source}"
    COMMENT "Scene ${_name}"
    VERBATIM)
  list(APPEND _scene_outputs "${_output}")
endforeach()

add_custom_target(scenes DEPENDS ${_scene_outputs})
add_dependencies(resources scenes)
