#include "page_host/NavigationBudget.h"

namespace ffill {

void NavigationBudget::note(qint64 nowMs, int count)
{
    while (!noted_.isEmpty() && noted_.first().first <= nowMs - kWindowMs)
        noted_.removeFirst();
    if (count > 0)
        noted_.append({nowMs, count});
}

qint64 NavigationBudget::waitMs(qint64 nowMs) const
{
    int total = 0;
    for (const auto& n : noted_) {
        if (n.first > nowMs - kWindowMs)
            total += n.second;
    }
    // The oldest navigations leave the window until one more fits.
    for (const auto& n : noted_) {
        if (total + 1 <= kLimit)
            break;
        if (n.first <= nowMs - kWindowMs)
            continue;
        total -= n.second;
        if (total + 1 <= kLimit)
            return n.first + kWindowMs - nowMs;
    }
    return 0;
}

} // namespace ffill
