// SIGTERM, SIGINT and SIGHUP as a request to end the program the way its
// user would, by closing its windows: the first one is noted on a pipe the
// host's wait watches; a second one ends the process at once.
#pragma once

namespace orva::host
{

// Installs the handlers once for the process.
void WatchEndSignals();
// The read end of the pipe: readable once a signal has asked for the end.
int EndSignalPipe();
// True once a signal has asked for the end; empties the pipe.
bool TakeEndRequest();
// Ends the process as the signal that asked for the end would have.
[[noreturn]] void EndAtOnce();

} // namespace orva::host
