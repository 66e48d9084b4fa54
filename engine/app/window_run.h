// The windowed frame loop: SDL's mouse, touch and key events become the
// engine's input in view coordinates, frames follow real time (a long
// stall counts as at most 0.1 s), and presenting waits for vsync, or a
// frame cap where there is none, so an idle game never spins a core; a game
// nobody touches draws half as often (FramePacer). With the toddler lock,
// the keyboard and pointer are grabbed, the window asks to stay on top,
// closing it is refused, and a window that takes the focus from it loses
// it again within half a second. In the browser (web_run.cpp) the page's
// animation frames drive the same events and frames.
#pragma once

#include <memory>

#include "engine/app/options.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/render/sdl_backend.h"

namespace engine {

/// The longest a frame may count: a stall (a dragged window, a tab in the
/// background) moves game time by no more than this.
inline constexpr float kLongestFrame = 0.1f;

/// Turns one SDL event into engine input; false when the program should end:
/// the window closed (unless `locked`), or SDL_QUIT, which with the last
/// window's close turned into a window event only comes from a signal or
/// the end of the session.
bool Translate(const SDL_Event& e, Engine& engine, SdlBackend& window, bool locked);
/// Whether the event is a child's: a press, a finger or a key.
bool IsTouch(const SDL_Event& e);

/// Sets SDL up for the window before it opens: closing it becomes a window
/// event the loop may refuse, and with the lock, grabs take the keyboard too
/// and a full-screen window stays up when it loses the focus.
void PrepareWindowing(bool lock);

/// Whether the window SDL opened is seen by nobody: its video driver is one
/// that shows nothing ("offscreen", "dummy"), which SDL falls back to on its
/// own where there is no display, and SDL_VIDEODRIVER didn't ask for it.
bool ShowsNothing();

/// Brings the window to the front and asks for the focus (another copy was
/// started); a minimized window is restored first.
void ComeForward(SDL_Window* window);

/// Keeps the window's size between what still shows the phone (180 x 320)
/// and what a GL driver can still make the frame's buffers for (8192 on a
/// side; 32767 x 32767 crashes one), whatever the window manager asks.
void LimitWindowSize(SDL_Window* window);

/// Runs until the window is closed (never while the engine has a
/// ToddlerLock, which then also grabs keyboard and pointer), --seconds of
/// game time have passed, a signal ends the program, or the game quits; returns 0,
/// or 2 when --audio-log's file can't be written (it is written at the end).
/// The engine goes before the audio device, whose voices its sources still stop.
/// What was changed is on disk before the window goes; the sound device is
/// closed last, and left to close on its own when it takes longer than a
/// quarter of a second (SoundStillClosing).
/// In the browser the page's animation frames run the game: this returns 0 at
/// once and the frames keep both for as long as the page lives.
int RunWindowed(std::unique_ptr<Engine> engine, std::unique_ptr<AudioDevice> audio, SdlBackend& window,
                const AppOptions& options);

/// Whether a window loop ended with its sound device still closing (a sound
/// server may take two seconds over it): the program then ends at once
/// (std::_Exit) after flushing its output, so that it is gone within half a
/// second of its window and a copy started next finds the settings free.
bool SoundStillClosing();

}  // namespace engine
