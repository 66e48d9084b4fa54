// Registers the animation module's component kinds for scene files.
#pragma once

namespace engine {

/// "Animator": fields "controller" (a controller's resource path,
/// "anim/<name>") and "speed"; operations "SetTrigger" (text) and "Rebind".
void RegisterAnimKinds();

}  // namespace engine
