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

// Ends every running wait at once; later waits return at once too.
void requestShutdown();
bool shutdownRequested();
// Lets waits run again after a shutdown request (for tests that exercise the shutdown).
void clearShutdownRequest();

} // namespace ffill
