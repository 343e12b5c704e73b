#pragma once

namespace app {

// Connects the subsystems that call one another across folders for the running engine: the
// start-up check of the data area, a module's update check, the data reader replays load into.
void ConnectSubsystems();

}  // namespace app
