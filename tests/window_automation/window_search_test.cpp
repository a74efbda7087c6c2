// Finding top-level windows by title, and the process behind a window: windows of the test
// itself, of a Qt window, and of a second process that owns a window of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>

#include "support/QStringPrinting.h"
#include "window_automation/AutomationError.h"
#include "window_automation/FWebSt.h"
#include "window_automation/clsWindow.h"
#include "window_automation/modWindow.h"

#include "TestWindows.h"

using namespace ffill;
using ffill::test::TestWindows;

namespace {

// This test program started again with OWNED_WINDOW_TITLE set becomes a program that owns one
// window of that title, before main() runs: it ends when the window is asked to close, or when
// the test program ends.
[[noreturn]] void ownWindow(const char* title)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        ::_exit(2);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(display, window, title);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XMapWindow(display, window);
    XSync(display, False);
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == deleteWindow)
            ::_exit(0);
    }
}

[[maybe_unused]] const bool windowOwner = [] {
    if (const char* title = std::getenv("OWNED_WINDOW_TITLE"))
        ownWindow(title);
    return false;
}();

class WindowOwner {
public:
    explicit WindowOwner(const QString& title)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OWNED_WINDOW_TITLE"), title);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("owner")});
        process.waitForStarted(5000);
    }
    ~WindowOwner()
    {
        process.kill();
        process.waitForFinished(2000);
    }
    QProcess process;
};

class WindowSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(x.display(), nullptr);
        editor = x.make(QStringLiteral("Alpha Report - Editor"), QStringLiteral("Editor"), QRect(0, 0, 100, 100));
        viewer = x.make(QStringLiteral("alpha report"), QStringLiteral("Viewer"), QRect(0, 0, 100, 100), None, false);
    }

    qint64 timed(const std::function<void()>& call)
    {
        QElapsedTimer clock;
        clock.start();
        call();
        return clock.elapsed();
    }

    TestWindows x;
    Window editor = None, viewer = None;
    clsWindow automation;
};

} // namespace

TEST_F(WindowSearchTest, ExactPartAndPatternTitles)
{
    struct Case {
        int kind; // 0 exact, 1 part, 2 pattern
        QString title;
        Window expected;
    };
    const Case cases[] = {
        {0, "Alpha Report - Editor", editor},
        {0, "alpha report", viewer}, // hidden windows are found too
        {0, "Alpha Report", None},
        {0, "ALPHA REPORT", None},
        {1, "Report", editor}, // exact case
        {1, "report", viewer},
        {1, "REPORT", None},
        {2, "^ALPHA REPORT$", viewer}, // case ignored
        {2, "editor$", editor},
    };
    for (const Case& c : cases) {
        automation.MainHwnd = 12345;
        const WindowHandle found = c.kind == 0 ? automation.GetWindowHwndByTitle(c.title, 0)
            : c.kind == 1                      ? automation.GetWindowHwndByTitleEx(c.title, 0)
                                               : automation.GetWindowHwndByTitleRegExp(c.title, 0);
        EXPECT_EQ(found, WindowHandle(c.expected)) << c.kind << " " << c.title.toStdString();
        EXPECT_EQ(automation.MainHwnd, found);
    }
    EXPECT_THROW(automation.GetWindowHwndByTitleRegExp(QStringLiteral("(Alpha"), 0), AutomationError);
}

TEST_F(WindowSearchTest, ClientInsideAWindowManagersFrameStandsForIt)
{
    // A window manager's frame: a nameless root child holding the client, which carries
    // WM_STATE and the title.
    const Window frame = x.make(QString(), QString(), QRect(300, 300, 220, 140));
    const Window client = x.make(QStringLiteral("Framed Client"), QStringLiteral("App"), QRect(10, 30, 200, 100), frame);
    const long normalState[2] = {NormalState, long(None)};
    const Atom wmState = XInternAtom(x.display(), "WM_STATE", False);
    XChangeProperty(x.display(), client, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(normalState), 2);
    x.sync();

    EXPECT_EQ(automation.GetWindowHwndByTitle(QStringLiteral("Framed Client"), 0), WindowHandle(client));
    EXPECT_TRUE(ffill::ControlsInfo(0, false).contains(QStringLiteral("%1\t0\tApp\tFramed Client\r\n").arg(client)));
    EXPECT_FALSE(ffill::ControlsInfo(0, false).contains(QStringLiteral("%1\t").arg(frame)));
}

TEST_F(WindowSearchTest, AttemptsAndProcessCheck)
{
    // Exact title: 0 gives one attempt at once, n gives 2n attempts half a second apart.
    EXPECT_LT(timed([&] { EXPECT_EQ(automation.GetWindowHwndByTitle(QStringLiteral("Absent"), 0), 0); }), 250);
    const qint64 twoAttempts = timed([&] { automation.GetWindowHwndByTitle(QStringLiteral("Absent"), 1); });
    EXPECT_GE(twoAttempts, 500);
    EXPECT_LT(twoAttempts, 900);

    // A window that appears during the wait is found by a later attempt; events flow meanwhile.
    Window late = None;
    QTimer::singleShot(200, [&] { late = x.make(QStringLiteral("Late Window"), QString(), QRect(0, 0, 10, 10)); });
    const qint64 lateFound = timed([&] { EXPECT_NE(automation.GetWindowHwndByTitle(QStringLiteral("Late Window"), 3), 0); });
    EXPECT_EQ(automation.MainHwnd, WindowHandle(late));
    EXPECT_GE(lateFound, 500);
    EXPECT_LT(lateFound, 1000);

    // Part and pattern: a pass, then half a second, intWaitSeconds + 1 times. The process
    // check takes a number or a text holding one; any other process gives nothing.
    const int self = int(::getpid());
    EXPECT_EQ(automation.GetWindowHwndByTitleEx(QStringLiteral("Editor"), 0, self), WindowHandle(editor));
    EXPECT_EQ(automation.GetWindowHwndByTitleRegExp(QStringLiteral("editor"), 0, QString::number(self)),
              WindowHandle(editor));
    const qint64 onePass = timed([&] {
        EXPECT_EQ(automation.GetWindowHwndByTitleEx(QStringLiteral("Editor"), 0, self + 1000000), 0);
    });
    EXPECT_EQ(automation.MainHwnd, 0);
    EXPECT_GE(onePass, 500);
    EXPECT_LT(onePass, 900);
}

TEST_F(WindowSearchTest, ProcessOfAWindowAndClosingIt)
{
    automation.MainHwnd = WindowHandle(editor);
    EXPECT_EQ(automation.ProcessID(), int(::getpid()));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    EXPECT_EQ(automation.AppPath(), program);
    EXPECT_EQ(automation.AppName(), QStringLiteral("test_window_automation"));

    // Another process's window: found while the process starts, with its own facts; the
    // command lines are those of every process of that program, this one included.
    WindowOwner owner(QStringLiteral("Owned Window"));
    clsWindow owned;
    ASSERT_NE(owned.GetWindowHwndByTitle(QStringLiteral("Owned Window"), 10), 0);
    EXPECT_EQ(owned.ProcessID(), int(owner.process.processId()));
    EXPECT_EQ(owned.AppPath(), program);
    const QString lines = owned.AppCommandLine();
    EXPECT_TRUE(lines.contains(QCoreApplication::applicationFilePath() + QStringLiteral(" owner\r\n"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QCoreApplication::arguments().join(QLatin1Char(' ')) + QStringLiteral("\r\n")))
        << lines.toStdString();

    // Closing asks the program, which ends of its own accord.
    EXPECT_EQ(owned.CloseWindow(), 0);
    ASSERT_TRUE(owner.process.waitForFinished(5000));
    EXPECT_EQ(owner.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(owner.process.exitCode(), 0);

    // A window that takes no part in that protocol is destroyed.
    automation.CloseWindow();
    EXPECT_EQ(automation.Left(), -1);

    clsWindow none;
    EXPECT_EQ(none.ProcessID(), 0);
    EXPECT_EQ(none.AppPath(), QString());
    EXPECT_EQ(none.AppName(), QString());
    EXPECT_EQ(none.AppCommandLine(), QString());
    EXPECT_EQ(none.CloseApp(), 0); // never a signal to process 0
    EXPECT_EQ(none.CloseWindow(), 0);
}

TEST_F(WindowSearchTest, CloseAppEndsTheOwningProcess)
{
    WindowOwner owner(QStringLiteral("Owned To End"));
    ASSERT_NE(automation.GetWindowHwndByTitleEx(QStringLiteral("To End"), 20, int(owner.process.processId())), 0);
    EXPECT_EQ(automation.CloseApp(), 1);
    ASSERT_TRUE(owner.process.waitForFinished(5000));
    EXPECT_EQ(owner.process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(automation.CloseApp(), 0); // its window went with it
}

TEST(WindowOfQt, FoundByTitleButItsControlsAreNotWindows)
{
    QWidget widget;
    widget.setWindowTitle(QStringLiteral("Qt 窗口"));
    auto* layout = new QVBoxLayout(&widget);
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    clsWindow automation;
    EXPECT_EQ(automation.GetWindowHwndByTitle(QStringLiteral("Qt 窗口"), 0), WindowHandle(widget.winId()));
    EXPECT_EQ(automation.ProcessID(), int(::getpid()));
    EXPECT_EQ(automation.GetElementHwndByText(QStringLiteral("OK")), 0);
    EXPECT_EQ(automation.GetElementHwndByClassName(QStringLiteral(".*"), 2, true), 0);
    automation.Caption(QStringLiteral("Renamed"));
    EXPECT_EQ(automation.GetWindowHwndByTitleEx(QStringLiteral("Renamed"), 0), WindowHandle(widget.winId()));
}

TEST(SpareBrowserWindow, UnloadsItselfInsteadOfShowing)
{
    QPointer<FWebSt> window = new FWebSt;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("访问统计"));
    ASSERT_NE(window->WB, nullptr);
    window->show();
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
