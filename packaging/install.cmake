# Installing ToyPhone on a Linux desktop: the program, its resources, the
# desktop entry, the icons, the AppStream metadata and the manual pages,
# where desktops look for them. The program finds its resources as
# ../share/toyphone from its own folder, so any prefix works, also one moved
# after installing. debian/rules installs through these rules too.
include(GNUInstallDirs)
set(TOYPHONE_APP_ID "org.toyphone.ToyPhone")

install(TARGETS toyphone RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Without the content build (TOYPHONE_CONTENT=OFF) there may be nothing to copy.
install(DIRECTORY "${TOYPHONE_RESOURCE_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/toyphone" OPTIONAL)
install(FILES "packaging/${TOYPHONE_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "packaging/${TOYPHONE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES packaging/toyphone.6 DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES packaging/toyphone.ru.6 DESTINATION "${CMAKE_INSTALL_MANDIR}/ru/man6" RENAME toyphone.6)

# The menu's icon at every size desktops ask for, drawn from the one SVG,
# which is installed too for the sizes between. The game never shows them,
# so they stay out of its resources.
set(TOYPHONE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(_icon_source "${CMAKE_SOURCE_DIR}/content/art/icon/app.svg")
find_program(TOYPHONE_RSVG_CONVERT rsvg-convert)
if(TOYPHONE_RSVG_CONVERT)
  set(_icons "")
  foreach(size ${TOYPHONE_ICON_SIZES})
    set(_icon "${CMAKE_BINARY_DIR}/icons/${size}x${size}/toyphone.png")
    add_custom_command(
      OUTPUT "${_icon}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
      COMMAND "${TOYPHONE_RSVG_CONVERT}" -w ${size} -h ${size} "${_icon_source}" -o "${_icon}"
      DEPENDS "${_icon_source}"
      COMMENT "Icon ${size}x${size}"
      VERBATIM)
    list(APPEND _icons "${_icon}")
    install(FILES "${_icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  add_custom_target(icons ALL DEPENDS ${_icons})
endif()
install(FILES "${_icon_source}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME toyphone.svg)

# --version tells the release that the metadata and the manual page name.
target_compile_definitions(engine_app PRIVATE TOYPHONE_VERSION="${PROJECT_VERSION}")

# The end-to-end test of the installed layout. It lives here, with the rules
# it checks; it needs the built resources to install.
if(TOYPHONE_TESTS AND TOYPHONE_CONTENT)
  add_executable(test_e2e_desktop "${CMAKE_SOURCE_DIR}/tests/e2e/desktop_install_test.cpp")
  target_link_libraries(test_e2e_desktop PRIVATE test_support)
  string(REPLACE ";" "," _icon_sizes "${TOYPHONE_ICON_SIZES}")
  target_compile_definitions(test_e2e_desktop PRIVATE
    TOYPHONE_CMAKE_COMMAND="${CMAKE_COMMAND}"
    TOYPHONE_BUILD_DIR="${CMAKE_BINARY_DIR}"
    TOYPHONE_APP_ID="${TOYPHONE_APP_ID}"
    TOYPHONE_ICON_SIZES=${_icon_sizes})
  add_dependencies(test_e2e_desktop toyphone)
  if(TARGET icons)
    add_dependencies(test_e2e_desktop icons)
  endif()
  include(GoogleTest)
  gtest_discover_tests(test_e2e_desktop DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endif()
