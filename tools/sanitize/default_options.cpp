// The sanitizer settings built into every program of a sanitized build, so
// ctest, a fuzz run and a person at the keyboard all get the same checks
// ($ASAN_OPTIONS and $UBSAN_OPTIONS still override them).

extern "C" {

// A malloc too big to serve gives null, as it does in the game; the C
// libraries under it (SDL_image, libpng) check for that.
const char* __asan_default_options() {
  return "detect_leaks=1:allocator_may_return_null=1:strict_string_checks=1:check_initialization_order=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Debian's libvorbisfile keeps a few bytes of its list of stream serial
// numbers when ov_open_callbacks refuses a damaged stream: the library's
// own leak, not ours, of 8 bytes a damaged clip.
const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }
}
