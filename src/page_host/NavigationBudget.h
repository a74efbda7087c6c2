#pragma once
// The browser engine drops the navigations a page starts (form submissions, address changes,
// history calls) past 200 in 10 s in one frame, with no more than a console warning, and its
// count carries over the program's reloads of the frame. A program that submits records
// faster than that would lose posts: this budget counts the page's navigations the program
// was told of and says how long to wait before the next submit click keeps under the limit.
// Plain logic on the caller's clock.
#include <QList>
#include <utility>

namespace ffill {

class NavigationBudget {
public:
    // Below the engine's 200, for navigations the program cannot see (those of an answer page
    // that went before it was asked).
    static constexpr int kLimit = 190;
    static constexpr qint64 kWindowMs = 10000;

    // `count` navigations happened by `nowMs`.
    void note(qint64 nowMs, int count);
    // How long from `nowMs` until one more navigation stays within the limit (0: at once).
    qint64 waitMs(qint64 nowMs) const;

private:
    QList<std::pair<qint64, int>> noted_;
};

} // namespace ffill
