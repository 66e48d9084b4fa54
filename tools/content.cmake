# The content build: turns the human-editable sources under content/ into
# the game's resources under build/resources/. Every step is a custom command
# with its inputs declared, so a change rebuilds only what it touches.
file(MAKE_DIRECTORY "${TOYPHONE_RESOURCE_DIR}")
add_custom_target(resources ALL)
foreach(part audio pictures scenes skeletons)
  if(EXISTS "${CMAKE_SOURCE_DIR}/tools/${part}/${part}.cmake")
    include("${CMAKE_SOURCE_DIR}/tools/${part}/${part}.cmake")
  endif()
endforeach()
