#include "common/Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTimer>

#include <cmath>
#include <limits>

namespace ffill {
namespace {

bool shutdownFlag = false;
QList<QEventLoop*> runningLoops;

// Runs a nested event loop for at most `ms` milliseconds, or until `wakeUp` is woken. The
// loop sleeps in the event dispatcher while nothing happens, so a pause costs no processor
// time.
void runNestedLoopFor(qint64 ms, WaitWakeUp* wakeUp = nullptr)
{
    if (ms <= 0 || shutdownFlag)
        return;
    QEventLoop loop;
    if (wakeUp)
        QObject::connect(wakeUp, &WaitWakeUp::woken, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
    runningLoops.append(&loop);
    loop.exec();
    runningLoops.removeOne(&loop);
}

} // namespace

void WaitSeconds(double seconds)
{
    if (shutdownFlag)
        return;
    QElapsedTimer clock;
    clock.start();
    // Pending events are processed once even by a pause of 0 seconds.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!(seconds > 0))
        return;
    const qint64 limitMs = qint64(std::ceil(seconds * 1000.0));
    while (!shutdownFlag) {
        const qint64 remaining = limitMs - clock.elapsed();
        if (remaining <= 0)
            break;
        runNestedLoopFor(remaining);
    }
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs)
{
    return waitUntil(done, timeoutMs, pollMs, nullptr);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs, WaitWakeUp* wakeUp)
{
    if (shutdownFlag)
        return false;
    if (done())
        return true;
    QElapsedTimer clock;
    clock.start();
    const qint64 poll = qMax(1, pollMs);
    while (true) {
        const qint64 remaining = qint64(timeoutMs) - clock.elapsed();
        if (remaining <= 0)
            return done();
        // A wake-up that came while done() ran (it may process events itself) is not slept over.
        if (!(wakeUp && wakeUp->takePending()))
            runNestedLoopFor(qMin(poll, remaining), wakeUp);
        if (wakeUp)
            wakeUp->takePending();
        if (shutdownFlag)
            return false;
        if (done())
            return true;
    }
}

void requestShutdown()
{
    shutdownFlag = true;
    for (QEventLoop* loop : runningLoops)
        loop->quit();
}

bool shutdownRequested()
{
    return shutdownFlag;
}

void clearShutdownRequest()
{
    shutdownFlag = false;
}

} // namespace ffill
