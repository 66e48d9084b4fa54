// The least an SDL2 program that keeps a sound going does: an output of
// FRAMES-frame buffers at RATE Hz, stereo, fed silence until it is ended.
// The floor the game's sound thread is read against: its cost follows the
// buffers' length, whatever is mixed into them.
//
//   bare_sdl_sound RATE FRAMES
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3 || SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
  SDL_AudioSpec wanted{};
  wanted.freq = std::atoi(argv[1]);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(std::atoi(argv[2]));
  wanted.callback = [](void*, Uint8* stream, int bytes) { SDL_memset(stream, 0, static_cast<size_t>(bytes)); };
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) return 1;
  SDL_PauseAudioDevice(device, 0);
  for (;;) SDL_Delay(1000);
}
