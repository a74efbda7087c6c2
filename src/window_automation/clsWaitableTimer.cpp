#include "window_automation/clsWaitableTimer.h"

#include <exception>
#include <string>

#include "common/Waits.h"
#include "window_automation/AutomationError.h"

namespace ffill {

void clsWaitableTimer::WAIT(int MilliSeconds)
{
    try {
        WaitSeconds(MilliSeconds > 0 ? MilliSeconds / 1000.0 : 0.0);
    } catch (const std::exception& error) {
        throw AutomationError(std::string("[clsWaitableTimer.Wait]") + error.what());
    }
}

} // namespace ffill
