#pragma once
// Waits of the system. Every pause runs a nested QEventLoop on a monotonic clock, so other
// handlers run inside it. Closing the window sets the shutdown flag, which ends every wait.
#include <functional>

namespace ffill {

// Pauses for `seconds` while events keep flowing. A pause of 0 still processes pending events once.
void WaitSeconds(double seconds);

// Processes events until done() is true or `timeoutMs` passed (poll every `pollMs`).
// Returns done()'s last value. Ends early (false) when shutdown was requested.
bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50);

void requestShutdown();
bool shutdownRequested();

} // namespace ffill
