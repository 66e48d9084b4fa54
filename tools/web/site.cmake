# The web build's site in build-web/site/: the program (toyphone.js and
# .wasm), the menu's resources packed beside it (toyphone.data), the rest
# of them (later.data), the page, its manifest and icons, and the service
# worker that keeps every file for playing offline. Any static web host
# serves it (docs/web.md).
set(TOYPHONE_WEB_RESOURCES "${CMAKE_SOURCE_DIR}/build/resources" CACHE PATH
    "The resources the desktop build made, packed into the site")
set(site "${CMAKE_BINARY_DIR}/site")
file(GLOB_RECURSE web_resources CONFIGURE_DEPENDS "${TOYPHONE_WEB_RESOURCES}/*")

# The resources as a phone needs them: clips and pictures compressed further
# than the desktop's (tools/web/compress.py), then in two parts
# (tools/web/split.py): what the menu needs, packed with the program, and
# later.data, which the page fetches once the menu is on screen.
set(sent "${CMAKE_BINARY_DIR}/resources")
set(first "${CMAKE_BINARY_DIR}/menu-resources")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/resources.stamp"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/tools/web/compress.py" "${TOYPHONE_WEB_RESOURCES}" "${sent}"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/tools/web/split.py" "${sent}" "${CMAKE_SOURCE_DIR}/web/menu_files.txt"
          "${first}" "${site}/later.data"
  COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/resources.stamp"
  DEPENDS ${web_resources} "${CMAKE_SOURCE_DIR}/tools/web/compress.py" "${CMAKE_SOURCE_DIR}/tools/web/split.py"
          "${CMAKE_SOURCE_DIR}/web/menu_files.txt"
  COMMENT "Compressing the resources for the web"
  VERBATIM)
add_custom_target(toyphone_web_resources DEPENDS "${CMAKE_BINARY_DIR}/resources.stamp")
add_dependencies(toyphone toyphone_web_resources)

set_target_properties(toyphone PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
target_link_options(toyphone PRIVATE
  "SHELL:--preload-file ${first}@/resources"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/hold.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/rest.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/sound.js"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall
  # What SDL's sound output calls in emscripten's own JavaScript (in a file:
  # their names begin with a dollar sign, which no shell should see).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/sdl_js_functions.json")
set_property(TARGET toyphone APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/hold.js" "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/rest.js"
                                                          "${CMAKE_SOURCE_DIR}/web/sound.js" "${CMAKE_BINARY_DIR}/resources.stamp")

set(page_files index.html manifest.webmanifest sw.js.in)
list(TRANSFORM page_files PREPEND "${CMAKE_SOURCE_DIR}/web/" OUTPUT_VARIABLE page_sources)
add_custom_command(
  OUTPUT "${site}/icon-192.png" "${site}/icon-512.png" "${site}/icon-maskable-512.png"
  COMMAND rsvg-convert -w 192 -h 192 -o "${site}/icon-192.png" "${CMAKE_SOURCE_DIR}/content/art/icon/app.svg"
  COMMAND rsvg-convert -w 512 -h 512 -o "${site}/icon-512.png" "${CMAKE_SOURCE_DIR}/content/art/icon/app.svg"
  # A launcher may cut a maskable icon to any shape that holds the middle
  # 80%: the phone shrunk into it, on the icon's yellow to the edges.
  COMMAND rsvg-convert -w 410 -h 410 --page-width 512 --page-height 512 --left 51 --top 51 -b "#ffd62e"
          -o "${site}/icon-maskable-512.png" "${CMAKE_SOURCE_DIR}/content/art/icon/app.svg"
  DEPENDS "${CMAKE_SOURCE_DIR}/content/art/icon/app.svg"
  COMMENT "Drawing the site's icons"
  VERBATIM)
# The service worker names every file and a version made of their contents,
# so a new build replaces the cache whole.
add_custom_target(toyphone_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
          "${site}/"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/tools/web/site_files.py" seal "${site}" "${CMAKE_SOURCE_DIR}/web/sw.js.in"
  DEPENDS toyphone ${page_sources} "${site}/icon-192.png" "${site}/icon-512.png" "${site}/icon-maskable-512.png"
          "${CMAKE_SOURCE_DIR}/tools/web/site_files.py"
  COMMENT "Sealing the site")
