// Preloaded into a toyphone process (LD_PRELOAD) to mark its first shown
// frame: the first SDL_RenderPresent in a window, or the first IMG_SavePNG
// of a headless run told to save the frame at 0 s. Other SDL programs
// measured beside it show their frames with a window surface or a GL swap,
// which are marked the same way. The moment, in
// nanoseconds of CLOCK_MONOTONIC (the steady clock of the measuring
// process), goes as one line to the descriptor in $TOYPHONE_BENCH_FD.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::atomic<bool> marked{false};

void MarkOnce() {
  if (marked.exchange(true)) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* fd = std::getenv("TOYPHONE_BENCH_FD");
  if (!fd) return;
  char line[64];
  int length =
      std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  if (write(std::atoi(fd), line, static_cast<size_t>(length)) < 0) return;
}

template <class F>
F Next(const char* name) {
  void* next = dlsym(RTLD_NEXT, name);
  // A program that loads SDL privately (a Python module) keeps it out of
  // RTLD_NEXT's reach: it is asked by name.
  if (!next) {
    if (void* sdl = dlopen(name[0] == 'I' ? "libSDL2_image-2.0.so.0" : "libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
      next = dlsym(sdl, name);
    }
  }
  return reinterpret_cast<F>(next);
}

}  // namespace

extern "C" {

void SDL_RenderPresent(void* renderer) {
  static auto real = Next<void (*)(void*)>("SDL_RenderPresent");
  real(renderer);
  MarkOnce();
}

int SDL_UpdateWindowSurface(void* window) {
  static auto real = Next<int (*)(void*)>("SDL_UpdateWindowSurface");
  int result = real(window);
  MarkOnce();
  return result;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  static auto real = Next<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects");
  int result = real(window, rects, count);
  MarkOnce();
  return result;
}

void SDL_GL_SwapWindow(void* window) {
  static auto real = Next<void (*)(void*)>("SDL_GL_SwapWindow");
  real(window);
  MarkOnce();
}

int IMG_SavePNG(void* surface, const char* file) {
  static auto real = Next<int (*)(void*, const char*)>("IMG_SavePNG");
  MarkOnce();
  return real(surface, file);
}
}
