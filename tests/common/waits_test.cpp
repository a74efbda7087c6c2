// Waits: bounded, event-dispatching, cheap, and ended by a shutdown request.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include "common/Waits.h"

using namespace ffill;

namespace {

double cpuSecondsUsed()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

TEST(Waits, PauseRunsOtherHandlersLastsItsTimeAndDoesNotSpin)
{
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);

    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSecondsUsed();
    WaitSeconds(0.4);
    const qint64 elapsed = clock.elapsed();
    const double cpu = cpuSecondsUsed() - cpuBefore;

    EXPECT_GE(elapsed, 400);
    EXPECT_LT(elapsed, 900);
    EXPECT_GE(ticks, 4) << "a timer of the window keeps ticking inside the pause";
    EXPECT_LT(cpu, 0.2) << "the pause must sleep, not spin";
}

TEST(Waits, PauseOfZeroStillDispatchesPendingEvents)
{
    for (double seconds : {0.0, -1.0}) {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        QElapsedTimer clock;
        clock.start();
        WaitSeconds(seconds);
        EXPECT_TRUE(ran) << seconds;
        EXPECT_LT(clock.elapsed(), 100);
    }
}

TEST(Waits, NestedPausesEachKeepTheirOwnTime)
{
    // A handler that pauses inside another handler's pause (the usual re-entrancy).
    qint64 inner = -1;
    QTimer::singleShot(50, [&] {
        QElapsedTimer c;
        c.start();
        WaitSeconds(0.2);
        inner = c.elapsed();
    });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(0.1);
    EXPECT_GE(inner, 200);
    EXPECT_GE(clock.elapsed(), 250) << "the outer pause returns only after the nested one";
}

TEST(Waits, WaitUntilEndsWhenDoneOrAtItsBound)
{
    bool flag = false;
    QTimer::singleShot(100, [&] { flag = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil([&] { return flag; }, 3000, 20));
    EXPECT_LT(clock.elapsed(), 1000);

    clock.restart();
    EXPECT_FALSE(waitUntil([] { return false; }, 250, 50));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 800);

    EXPECT_TRUE(waitUntil([] { return true; }, 0));
}

TEST(Waits, ShutdownEndsEveryRunningWait)
{
    bool innerReturned = false;
    QTimer::singleShot(50, [&] {
        EXPECT_FALSE(waitUntil([] { return false; }, 10000));
        innerReturned = true;
    });
    QTimer::singleShot(150, [] { requestShutdown(); });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(10);
    EXPECT_TRUE(innerReturned);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(shutdownRequested());

    clock.restart();
    WaitSeconds(5); // later waits return at once
    EXPECT_LT(clock.elapsed(), 100);
    clearShutdownRequest();
    EXPECT_FALSE(shutdownRequested());
}
