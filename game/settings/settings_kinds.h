// Registers the settings panel's component kinds for scene files.
#pragma once

namespace game {

/// GameSettings (its panel fields, SiteUrl, the VoiceVolume and SoundVolume
/// properties for the sliders, and the panel's button operations) and
/// LocalizatedImage (LocalSprites).
void RegisterSettingsKinds();

}  // namespace game
