// Registers the audio module's component kinds for scene files and messages.
#pragma once

namespace engine {

/// "AudioSource" with the fields clip (a resource path), volume, loop and
/// playOnAwake, and the operations Play and Stop.
void RegisterAudioKinds();

}  // namespace engine
