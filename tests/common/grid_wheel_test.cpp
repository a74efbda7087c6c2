// Wheel notches over the script grid move its current row by exactly one, and every wheel
// event still scrolls the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

#include "common/GridWheel.h"

using namespace ffill;

namespace {

void turnWheel(QTableWidget* grid, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF pos(20, 20);
    QWheelEvent event(pos, grid->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &event);
    QApplication::processEvents(); // the keys are posted
}

} // namespace

TEST(GridWheel, NotchesBecomeUpAndDownKeysAndNothingElseDoes)
{
    QTableWidget grid(60, 3);
    grid.resize(300, 300);
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    grid.setCurrentCell(5, 0);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &grid);

    GridWheel::install(&grid);
    GridWheel::install(&grid); // a second installation must not double the keys
    EXPECT_TRUE(GridWheel::isInstalled(&grid));

    struct Case {
        int delta;
        Qt::KeyboardModifiers modifiers;
        int row;
    };
    const Case cases[] = {
        {-120, Qt::NoModifier, 6},
        {-120, Qt::NoModifier, 7},
        {120, Qt::NoModifier, 6},
        {-120, Qt::ControlModifier, 6},
        {-240, Qt::NoModifier, 6},
        {240, Qt::NoModifier, 6},
        {-60, Qt::NoModifier, 6},
    };
    for (const Case& c : cases) {
        const int scroll = grid.verticalScrollBar()->value();
        turnWheel(&grid, c.delta, c.modifiers);
        EXPECT_EQ(grid.currentRow(), c.row) << c.delta << " " << int(c.modifiers);
        // The grid scrolls with the wheel, notches included.
        if (c.modifiers == Qt::NoModifier && qAbs(c.delta) >= 120) {
            const int moved = grid.verticalScrollBar()->value() - scroll;
            EXPECT_TRUE(c.delta < 0 ? moved > 0 : moved < 0) << c.delta << " moved " << moved;
        }
    }

    GridWheel::remove(&grid);
    EXPECT_FALSE(GridWheel::isInstalled(&grid));
    turnWheel(&grid, -120);
    EXPECT_EQ(grid.currentRow(), 6);
    GridWheel::remove(&grid); // harmless when not installed

    EXPECT_GT(GridWheel::captionHeight(), 0);
}
