// SIGTERM, SIGINT and SIGHUP as a request to end the program the way its
// user would, by closing its windows: once the program has a window, the
// first one is noted on a pipe the host's wait watches; before that, and
// for a second one, the signal ends the process at once.
#pragma once

namespace orva::host
{

// Installs the handlers once for the process; a signal the program was
// started with ignored (nohup, a background job) stays ignored.
void WatchEndSignals();
// From now on the first signal asks for the windows to close.
void CloseWindowsOnEndSignals();
// The read end of the pipe: readable once a signal has asked for the end.
int EndSignalPipe();
// True once a signal has asked for the end; empties the pipe.
bool TakeEndRequest();
// Ends the process as the signal that asked for the end would have.
[[noreturn]] void EndAtOnce();

} // namespace orva::host
