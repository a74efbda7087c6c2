// Geometry, stacking, show states, focus and pointer clicks, checked against what the X server
// records. There is no window manager under the test's X server, so the effects only a window
// manager brings about (keep above, minimise, maximise, activate) are checked as the requests
// sent to the root window.
#include <gtest/gtest.h>

#include "support/QStringPrinting.h"
#include "window_automation/clsWindow.h"

#include "TestWindows.h"

using namespace ffill;
using ffill::test::TestWindows;

namespace {

class WindowStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(x.display(), nullptr);
        main = x.make(QStringLiteral("Main"), QStringLiteral("Main"), QRect(100, 120, 300, 200));
        automation.MainHwnd = WindowHandle(main);
        x.rootMessages();
    }

    QByteArray atomName(long atom)
    {
        char* text = XGetAtomName(x.display(), Atom(atom));
        const QByteArray name(text);
        XFree(text);
        return name;
    }
    // The _NET_WM_STATE requests sent since the last call: "+NAME" or "-NAME" per state.
    QStringList stateRequests()
    {
        QStringList requests;
        for (const auto& m : x.rootMessages()) {
            if (m.type != "_NET_WM_STATE" || m.window != main)
                continue;
            for (int i = 1; i <= 2 && m.data[i]; ++i)
                requests << (m.data[0] == 1 ? "+" : "-") + QString::fromLatin1(atomName(m.data[i]));
        }
        return requests;
    }

    TestWindows x;
    Window main = None;
    clsWindow automation;
};

} // namespace

TEST_F(WindowStateTest, GeometryReadAndWritten)
{
    EXPECT_EQ(QRect(automation.Left(), automation.Top(), automation.Width(), automation.Height()),
              QRect(100, 120, 300, 200));
    EXPECT_EQ(automation.Move(50, 60), 1); // size kept
    EXPECT_EQ(QRect(automation.Left(), automation.Top(), automation.Width(), automation.Height()),
              QRect(50, 60, 300, 200));
    automation.Width(420);
    automation.Top(10);
    EXPECT_EQ(QRect(automation.Left(), automation.Top(), automation.Width(), automation.Height()),
              QRect(50, 10, 420, 200));

    // A child with a border: screen coordinates, the border counted in.
    const Window child = x.make(QStringLiteral("Child"), QStringLiteral("Edit"), QRect(20, 30, 100, 40), main,
                                true, 2);
    clsWindow control;
    control.MainHwnd = WindowHandle(child);
    EXPECT_EQ(QRect(control.Left(), control.Top(), control.Width(), control.Height()), QRect(70, 40, 104, 44));
    EXPECT_EQ(control.Move(200, 100, 60, 24), 1);
    EXPECT_EQ(QRect(control.Left(), control.Top(), control.Width(), control.Height()), QRect(200, 100, 60, 24));
    XWindowAttributes attributes;
    XGetWindowAttributes(x.display(), child, &attributes);
    EXPECT_EQ(QRect(attributes.x, attributes.y, attributes.width, attributes.height), QRect(150, 90, 56, 20));

    // Without a window, or with one that is gone.
    for (WindowHandle handle : {WindowHandle(0), WindowHandle(-3), WindowHandle(child)}) {
        if (handle == WindowHandle(child))
            x.destroy(child);
        clsWindow none;
        none.MainHwnd = handle;
        EXPECT_EQ(none.Left(), -1);
        EXPECT_EQ(none.Top(), -1);
        EXPECT_EQ(none.Width(), -1);
        EXPECT_EQ(none.Height(), -1);
        EXPECT_EQ(none.Move(1, 1, 10, 10), 0);
    }
}

TEST_F(WindowStateTest, StackingAndKeepAbove)
{
    const Window other = x.make(QStringLiteral("Other"), QStringLiteral("Other"), QRect(0, 0, 50, 50));
    auto position = [&](Window w) { return x.stackingOrder().indexOf(w); };
    ASSERT_LT(position(main), position(other));

    EXPECT_EQ(automation.SetPosFront(), 1);
    EXPECT_GT(position(main), position(other));
    EXPECT_EQ(stateRequests(), QStringList{"+_NET_WM_STATE_ABOVE"});

    EXPECT_EQ(automation.SetPosNormal(), 1);
    EXPECT_GT(position(main), position(other)); // only the keep-above request
    EXPECT_EQ(stateRequests(), QStringList{"-_NET_WM_STATE_ABOVE"});

    EXPECT_EQ(automation.SetPosBottom(), 1);
    EXPECT_EQ(position(main), 0);
    EXPECT_EQ(stateRequests(), QStringList{"-_NET_WM_STATE_ABOVE"});

    clsWindow none;
    EXPECT_EQ(none.SetPosFront(), 0);
    EXPECT_EQ(none.SetPosBottom(), 0);
    EXPECT_EQ(none.SetPosNormal(), 0);
    EXPECT_TRUE(x.rootMessages().isEmpty());
}

TEST_F(WindowStateTest, ShowStatesReturnTheVisibilityBefore)
{
    EXPECT_EQ(automation.Hide(), 1);
    EXPECT_EQ(x.mapState(main), IsUnmapped);
    EXPECT_EQ(automation.Hide(), 0);
    EXPECT_EQ(automation.Show(), 0);
    EXPECT_EQ(x.mapState(main), IsViewable);
    EXPECT_EQ(automation.Show(), 1);

    x.rootMessages();
    EXPECT_EQ(automation.Maximized(), 1);
    EXPECT_EQ(stateRequests(), (QStringList{"+_NET_WM_STATE_MAXIMIZED_VERT", "+_NET_WM_STATE_MAXIMIZED_HORZ"}));
    automation.Hide();
    EXPECT_EQ(automation.Normal(), 0);
    EXPECT_EQ(x.mapState(main), IsViewable);
    EXPECT_EQ(stateRequests(), (QStringList{"-_NET_WM_STATE_MAXIMIZED_VERT", "-_NET_WM_STATE_MAXIMIZED_HORZ"}));

    EXPECT_EQ(automation.Minimized(), 1);
    bool iconic = false;
    for (const auto& m : x.rootMessages())
        iconic = iconic || (m.type == "WM_CHANGE_STATE" && m.window == main && m.data[0] == IconicState);
    EXPECT_TRUE(iconic);

    // A child window counts as shown while its parent is hidden.
    const Window child = x.make(QStringLiteral("Child"), QString(), QRect(0, 0, 10, 10), main);
    automation.Hide();
    clsWindow control;
    control.MainHwnd = WindowHandle(child);
    EXPECT_EQ(control.Hide(), 1);

    clsWindow none;
    for (auto member : {&clsWindow::Minimized, &clsWindow::Maximized, &clsWindow::Hide, &clsWindow::Show,
                        &clsWindow::Normal})
        EXPECT_EQ((none.*member)(), 0);
}

TEST_F(WindowStateTest, FocusShowsRaisesAndActivates)
{
    const Window other = x.make(QStringLiteral("Other"), QStringLiteral("Other"), QRect(0, 0, 50, 50));
    XSetInputFocus(x.display(), other, RevertToParent, CurrentTime);
    XUnmapWindow(x.display(), main);
    x.sync();
    x.rootMessages();

    automation.Focus();
    EXPECT_EQ(x.mapState(main), IsViewable);
    EXPECT_EQ(x.stackingOrder().last(), main);
    EXPECT_EQ(x.inputFocus(), main);
    bool activation = false;
    for (const auto& m : x.rootMessages())
        activation = activation || (m.type == "_NET_ACTIVE_WINDOW" && m.window == main);
    EXPECT_TRUE(activation);

    clsWindow none;
    none.Focus();
    EXPECT_EQ(x.inputFocus(), main);
}

TEST_F(WindowStateTest, ClickPointClicksAsOftenAsAsked)
{
    automation.ClickPoint(110, 130, 2);
    const auto twice = x.clicks(main, 4);
    ASSERT_EQ(twice.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(twice[i].type, i % 2 ? ButtonRelease : ButtonPress);
        EXPECT_EQ(twice[i].at, QPoint(10, 10));
    }
    automation.ClickPoint(150, 150, 0);
    EXPECT_EQ(x.pointer(), QPoint(150, 150));
    automation.ClickPoint(160, 150, -1);
    EXPECT_EQ(x.pointer(), QPoint(160, 150));
    EXPECT_TRUE(x.clicks(main, 1, 150).isEmpty());
}
