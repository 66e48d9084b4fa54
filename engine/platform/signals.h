// The signals that end the program. SDL turns SIGINT and SIGTERM into its
// quit event, so the game ends as when it quits: the settings a drag left
// in memory are written, the audio log is saved. A hang-up (the terminal
// or the session closing) is made to end it the same way.
#pragma once

namespace engine {

/// Makes SIGHUP end the program as SIGTERM does; call once SDL has set its
/// handlers (after its video or events are up). A SIGHUP ignored from the start
/// (nohup) stays ignored, and nothing changes where SIGTERM has none.
void EndOnHangUpAsOnTerminate();

}  // namespace engine
