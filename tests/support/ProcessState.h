#pragma once
// What the kernel says of a process, for tests that check that a process was not ended.
#include <sys/types.h>

namespace ffill::test {

// Whether the process `pid` goes on running: it exists, has not ended (a process ended but not
// yet collected counts as ended) and no signal that ends it (SIGKILL, SIGTERM, SIGINT) waits
// for it. A signal is pending from the moment its sending returned, so this tells without
// waiting whether a process that is still there was told to end.
bool runsOn(pid_t pid);
// Whether every thread of the process `pid` has stopped (a SIGSTOP takes effect on each thread
// only when it next runs).
bool stopped(pid_t pid);

} // namespace ffill::test
