// The main window on an office screen of 1280 x 800 pixels (this test program runs on such a
// screen): the window fits the screen's width and every command button is in sight or can be
// scrolled into sight, at start-up, in a window narrower still, and docked as the strip of
// the external browser mode.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QWebEngineView>

#include "main_window/ControlStrip.h"
#include "main_window/FFill.h"
#include "support/QStringPrinting.h"
#include "support/UiDriver.h"
#include "support/WindowGeometry.h"
#include "common/Waits.h"

namespace ffill {
namespace {

using test::UiDriver;

// The window's command buttons that are shown.
QList<QPushButton*> commandButtons(FFill& w)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : w.findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QLatin1String("Cmd")) && button->isVisibleTo(&w))
            buttons << button;
    }
    return buttons;
}

// The buttons that are not wholly in sight on the screen: clipped by the strip, outside the
// window or outside the screen's available area.
QStringList buttonsOutOfSight(FFill& w, bool scrollToEach)
{
    auto* strip = w.findChild<ControlStrip*>();
    const QRect screen = w.screen()->availableGeometry();
    QStringList out;
    for (QPushButton* button : commandButtons(w)) {
        if (scrollToEach && strip)
            strip->ensureWidgetVisible(button, 0, 0);
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (button->visibleRegion().boundingRect() != button->rect() || !screen.contains(onScreen))
            out << button->objectName();
    }
    return out;
}

TEST(NarrowScreen, TheWindowFitsTheScreenAndEveryCommandButtonIsInSightOrScrolledIntoIt)
{
    UiDriver ui;
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();
    ui.showActive();
    ASSERT_TRUE(waitUntil([&] { return test::layoutSettled(w, w.size()); }, test::kGeometryWaitMs));
    const QRect screen = w.screen()->availableGeometry();
    ASSERT_LE(screen.width(), 1280) << "the test program runs on a narrow screen";
    auto* strip = w.findChild<ControlStrip*>();
    ASSERT_TRUE(strip);
    ASSERT_GE(commandButtons(w).size(), 20);

    // Start-up: as wide as the screen, every control of the strip in sight at once.
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().width();
    EXPECT_FALSE(strip->scrolls());
    EXPECT_EQ(buttonsOutOfSight(w, false), QStringList{});
    EXPECT_GE(w.WB->width(), w.width() - 8) << "the browser keeps the window's width";

    // A window narrower than the compact controls: the strip scrolls sideways and gives its
    // scroll bar room below the controls, so that each button can be brought into sight.
    w.resize(1000, w.height());
    EXPECT_TRUE(waitUntil([&] { return test::layoutSettled(w, QSize(1000, w.height())); }, test::kGeometryWaitMs));
    EXPECT_EQ(w.frameGeometry().width(), 1000);
    EXPECT_TRUE(strip->scrolls());
    EXPECT_GE(strip->widget()->height(), strip->widget()->minimumSizeHint().height()) << "nothing cut off below";
    EXPECT_EQ(buttonsOutOfSight(w, true), QStringList{});

    // Back at the screen's width nothing scrolls; docked as the external mode's strip at the
    // bottom of the screen ("不打开网页" ticked: no browser is started) it still fits.
    w.resize(screen.width(), w.height());
    EXPECT_TRUE(waitUntil([&] { return test::layoutSettled(w, QSize(screen.width(), w.height())); },
                          test::kGeometryWaitMs));
    EXPECT_FALSE(strip->scrolls());
    ui.setChecked("ChNoOpen", true);
    ui.answer("ok");
    ui.setChecked("ChIE", true);
    ASSERT_TRUE(w.ChIE->isChecked());
    EXPECT_TRUE(waitUntil([&] { return test::dockedAsStrip(w); }, test::kGeometryWaitMs));
    EXPECT_FALSE(w.WB->isVisible());
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    EXPECT_EQ(buttonsOutOfSight(w, false), QStringList{});
    ui.setChecked("ChIE", false);
}

} // namespace
} // namespace ffill
