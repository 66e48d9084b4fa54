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

}
