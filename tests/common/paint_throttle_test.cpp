// A paced window loses no change: while the throttle lives it paints at most once per
// interval, the change held back is painted when the interval is over, and a paint held back
// when the throttle goes is made at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "common/PaintThrottle.h"
#include "common/Waits.h"

using namespace ffill;

namespace {

class CountedWidget : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

TEST(PaintThrottle, PacesThePaintsOfTheWindowAndLosesNone)
{
    QWidget window;
    window.resize(200, 200);
    auto* counted = new CountedWidget(&window);
    counted->resize(100, 100);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return counted->paints > 0; }, 5000, 10));
    WaitSeconds(0.1);
    const int shown = counted->paints;

    constexpr int kIntervalMs = 1500;
    {
        const PaintThrottle throttle(counted, kIntervalMs);
        QElapsedTimer sincePaint;
        counted->update();
        EXPECT_TRUE(waitUntil([&] { return counted->paints == shown + 1; }, 1000, 5)) << "the first paint goes at once";
        sincePaint.start();
        counted->update();
        // The look counts only while it is well within the interval, however long the machine's
        // load made the short pause.
        WaitSeconds(0.2);
        if (sincePaint.elapsed() < kIntervalMs / 2)
            EXPECT_EQ(counted->paints, shown + 1) << "a change within the interval waits";
        EXPECT_TRUE(waitUntil([&] { return counted->paints == shown + 2; }, 2 * kIntervalMs, 5))
            << "and is painted when the interval is over";
        sincePaint.restart();
        counted->update();
        WaitSeconds(0.2);
        if (sincePaint.elapsed() < kIntervalMs / 2)
            EXPECT_EQ(counted->paints, shown + 2);
    }
    EXPECT_TRUE(waitUntil([&] { return counted->paints == shown + 3; }, 500, 5))
        << "the change held back is painted as soon as the throttle goes";
}
