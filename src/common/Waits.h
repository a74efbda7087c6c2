#pragma once
// Waits of the system. Every pause runs a nested QEventLoop on a monotonic clock, so other
// handlers run inside it. Closing the window sets the shutdown flag, which ends every wait.
#include <functional>

#include <QObject>

namespace ffill {

// Ends the poll interval of a running waitUntil at once, so that its condition is tested
// without waiting for the next poll: connect a signal that says the condition may have
// changed to wake().
class WaitWakeUp : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void wake()
    {
        pending_ = true;
        emit woken();
    }
    // Whether it was woken since the last call (the wait tests its condition again at once).
    bool takePending()
    {
        const bool pending = pending_;
        pending_ = false;
        return pending;
    }
signals:
    void woken();

private:
    bool pending_ = false;
};

// Pauses for `seconds` while events keep flowing. A pause of 0 still processes pending events once.
void WaitSeconds(double seconds);

// Processes events until done() is true or `timeoutMs` passed (poll every `pollMs`).
// Returns done()'s last value. Ends early (false) when shutdown was requested.
bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50);
// The same, also testing done() whenever `wakeUp` is woken.
bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs, WaitWakeUp* wakeUp);

// Ends every running wait at once; later waits return at once too.
void requestShutdown();
bool shutdownRequested();
// Lets waits run again after a shutdown request (for tests that exercise the shutdown).
void clearShutdownRequest();

} // namespace ffill
