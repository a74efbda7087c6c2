#pragma once
// A pause of the window-automation library: events keep flowing while it lasts, so the
// caller's other handlers run inside it.
namespace ffill {

class clsWaitableTimer {
public:
    // Returns after at least `MilliSeconds` (at once for 0 or less, after handling the pending
    // events). A failure is raised as AutomationError, its description preceded by
    // "[clsWaitableTimer.Wait]".
    void WAIT(int MilliSeconds);
};

} // namespace ffill
