# Installing ToyPhone on a Linux desktop: the program, its resources, the
# desktop entry, the icon, the AppStream metadata and the manual page, where
# desktops look for them. The program finds its resources as
# ../share/toyphone from its own folder, so any prefix works, also one moved
# after installing.
set(TOYPHONE_APP_ID "org.toyphone.ToyPhone")

install(TARGETS toyphone RUNTIME DESTINATION bin)
# Without the content build (TOYPHONE_CONTENT=OFF) there is nothing to copy.
install(DIRECTORY "${TOYPHONE_RESOURCE_DIR}/" DESTINATION share/toyphone OPTIONAL)
foreach(size 512 128)
  install(FILES "${TOYPHONE_RESOURCE_DIR}/pictures/icon/app_${size}.png"
          DESTINATION "share/icons/hicolor/${size}x${size}/apps" RENAME toyphone.png OPTIONAL)
endforeach()
install(FILES "packaging/${TOYPHONE_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "packaging/${TOYPHONE_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(FILES packaging/toyphone.6 DESTINATION share/man/man6)

# --version tells the release that the metadata and the manual page name.
target_compile_definitions(engine_app PRIVATE TOYPHONE_VERSION="${PROJECT_VERSION}")

# The end-to-end test of the installed layout. It lives here, with the rules
# it checks; it needs the built resources to install.
if(TOYPHONE_TESTS AND TOYPHONE_CONTENT)
  add_executable(test_e2e_desktop "${CMAKE_SOURCE_DIR}/tests/e2e/desktop_install_test.cpp")
  target_link_libraries(test_e2e_desktop PRIVATE test_support)
  target_compile_definitions(test_e2e_desktop PRIVATE
    TOYPHONE_CMAKE_COMMAND="${CMAKE_COMMAND}"
    TOYPHONE_BUILD_DIR="${CMAKE_BINARY_DIR}"
    TOYPHONE_APP_ID="${TOYPHONE_APP_ID}")
  add_dependencies(test_e2e_desktop toyphone)
  include(GoogleTest)
  gtest_discover_tests(test_e2e_desktop DISCOVERY_TIMEOUT 60)
endif()
