# Copies the characters' skeleton files content/skeletons/*.json to
# ${TOYPHONE_RESOURCE_DIR}/skeletons/ and the animator controllers
# content/anim/*.json to ${TOYPHONE_RESOURCE_DIR}/anim/, where the game loads
# them by resource path ("skeletons/girl", "anim/arrow_wiggle"). Each copy is
# a custom command depending on its source; a new or removed file
# reconfigures through the glob. The skeleton files are written by
# tools/skeletons/make_skeletons.py, run by hand and committed.
#
# skeleton_poses (not built by default) saves poses of an animation as PNGs:
#   cmake --build build --target skeleton_poses resources
#   build/skeleton_poses content/skeletons/girl.json happy /tmp/girl 0 0.4 0.8

function(toyphone_copy_folder target source_dir output_dir what)
  file(GLOB _sources CONFIGURE_DEPENDS "${source_dir}/*.json")
  set(_outputs "")
  foreach(_source IN LISTS _sources)
    get_filename_component(_name "${_source}" NAME)
    set(_output "${output_dir}/${_name}")
    add_custom_command(
      OUTPUT "${_output}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${_source}" "${_output}"
      DEPENDS "${_source}"
      COMMENT "${what} ${_name}"
      VERBATIM)
    list(APPEND _outputs "${_output}")
  endforeach()
  add_custom_target(${target} DEPENDS ${_outputs})
  add_dependencies(resources ${target})
endfunction()

toyphone_copy_folder(skeletons "${CMAKE_SOURCE_DIR}/content/skeletons" "${TOYPHONE_RESOURCE_DIR}/skeletons" "Skeleton")
toyphone_copy_folder(animators "${CMAKE_SOURCE_DIR}/content/anim" "${TOYPHONE_RESOURCE_DIR}/anim" "Animator controller")

add_executable(skeleton_poses EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/tools/skeletons/skeleton_poses.cpp")
target_link_libraries(skeleton_poses PRIVATE engine_skeleton engine_render engine_platform)
