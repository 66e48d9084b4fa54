# The source checks' reading of an enumeration: the names of
# ENGINE_NAMED_ENUM(NAME, ...) in the header FILE (under SOURCE_DIR), as a
# list in OUT, or the build stops naming the header.
function(read_named_enum out file name)
  file(READ "${SOURCE_DIR}/${file}" header)
  string(REGEX MATCH "ENGINE_NAMED_ENUM\\(${name},([^)]*)\\)" found "${header}")
  if(NOT found)
    message(FATAL_ERROR "${file}: no ENGINE_NAMED_ENUM(${name}, ...)")
  endif()
  string(REGEX REPLACE "[ \t\r\n]" "" names "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" names "${names}")
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
