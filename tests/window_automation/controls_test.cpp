// The window list of a window and the control look-ups by class and text, on plain X11
// windows made by the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/QStringPrinting.h"
#include "window_automation/AutomationError.h"
#include "window_automation/clsWindow.h"
#include "window_automation/modWindow.h"

#include "TestWindows.h"

using namespace ffill;
using ffill::test::TestWindows;

namespace {

QString line(Window window, const QString& className, const QString& text)
{
    return QStringLiteral("%1\t0\t%2\t%3\r\n").arg(window).arg(className, text);
}

// A dialog with a row of controls, one of them inside a panel, and a window with neither
// class nor text before them all.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(x.display(), nullptr);
        dialog = x.make(QStringLiteral("Login Dialog"), QStringLiteral("Dialog"), QRect(100, 100, 500, 300));
        blank = x.make(QString(), QString(), QRect(0, 0, 10, 10), dialog);
        user = x.make(QStringLiteral("user name"), QStringLiteral("Edit"), QRect(10, 10, 200, 20), dialog);
        panel = x.make(QString(), QStringLiteral("Panel"), QRect(10, 40, 300, 100), dialog);
        secret = x.make(QStringLiteral("secret"), QStringLiteral("Edit"), QRect(5, 5, 200, 20), panel);
        ok = x.make(QStringLiteral("OK"), QStringLiteral("Button"), QRect(10, 150, 80, 30), dialog);
        pressOk = x.make(QStringLiteral("Press OK"), QStringLiteral("Button"), QRect(100, 150, 80, 30), dialog);
        nok = x.make(QStringLiteral("NOK"), QStringLiteral("Button"), QRect(190, 150, 80, 30), dialog);
        odd = x.make(QStringLiteral("a.b"), QStringLiteral("C++.Box(1)"), QRect(10, 190, 80, 30), dialog);
        dollar = x.make(QStringLiteral("Total"), QStringLiteral("Cost$"), QRect(100, 190, 80, 30), dialog);
        automation.MainHwnd = WindowHandle(dialog);
    }

    TestWindows x;
    Window dialog = None, blank = None, user = None, panel = None, secret = None, ok = None, pressOk = None,
           nok = None, odd = None, dollar = None;
    clsWindow automation;
};

} // namespace

TEST_F(DialogTest, DumpListsTheWindowThenItsDescendantsDepthFirst)
{
    const QString expected = line(dialog, "Dialog", "Login Dialog") + line(blank, "", "")
        + line(user, "Edit", "user name") + line(panel, "Panel", "") + line(secret, "Edit", "secret")
        + line(ok, "Button", "OK") + line(pressOk, "Button", "Press OK") + line(nok, "Button", "NOK")
        + line(odd, "C++.Box(1)", "a.b") + line(dollar, "Cost$", "Total");
    EXPECT_EQ(ControlsInfo(WindowHandle(dialog), false), expected);
    // A window without children is its own line only; the list follows the windows as they are.
    EXPECT_EQ(ControlsInfo(WindowHandle(secret), false), line(secret, "Edit", "secret"));
    x.destroy(panel);
    EXPECT_FALSE(ControlsInfo(WindowHandle(dialog), false).contains(QString::number(secret)));
}

TEST_F(DialogTest, DumpKeepsEveryWindowOnOneLine)
{
    const Window spaced = x.make(QString(), QStringLiteral("My Class"), QRect(0, 0, 50, 50));
    x.setRawName(spaced, QByteArray("Ti\0tle", 6));
    const Window crlf = x.make(QString(), QStringLiteral("My Class"), QRect(0, 0, 5, 5), spaced);
    x.setRawName(crlf, "one\r\ntwo");
    const Window loneEnds = x.make(QString(), QStringLiteral("Edit"), QRect(0, 0, 5, 5), spaced);
    x.setRawName(loneEnds, "x\ny\rz");
    const Window nul = x.make(QString(), QStringLiteral("Edit"), QRect(0, 0, 5, 5), spaced);
    x.setRawName(nul, QByteArray("kept\0cut", 8));
    const Window chinese = x.make(QStringLiteral("用户名"), QStringLiteral("Edit"), QRect(0, 0, 5, 5), spaced);

    // The window's own line: blanks and NULs out of its class, NULs out of its text; its
    // children's lines: the text cut at a NUL and every line end made one blank.
    EXPECT_EQ(ControlsInfo(WindowHandle(spaced), false),
              line(spaced, "MyClass", "Title") + line(crlf, "My Class", "one two") + line(loneEnds, "Edit", "x y z")
                  + line(nul, "Edit", "kept") + line(chinese, "Edit", QStringLiteral("用户名")));
}

TEST_F(DialogTest, DumpOfNoWindowAndOfTheScreen)
{
    const Window gone = x.make(QStringLiteral("Gone"), QStringLiteral("Gone"), QRect(0, 0, 5, 5));
    x.destroy(gone);
    EXPECT_EQ(ControlsInfo(WindowHandle(gone), false), line(gone, "", ""));
    EXPECT_EQ(ControlsInfo(-5, false), QStringLiteral("-5\t0\t\t\r\n"));

    // Handle 0 lists the top-level windows, not their children.
    const QString screen = ControlsInfo(0, false);
    EXPECT_TRUE(screen.startsWith(QStringLiteral("0\t0\t\t\r\n")));
    EXPECT_TRUE(screen.contains(line(dialog, "Dialog", "Login Dialog")));
    EXPECT_FALSE(screen.contains(QString::number(user)));
}

TEST_F(DialogTest, DumpWrittenToItsFileOnRequest)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ControlsInfo(WindowHandle(secret), false);
    EXPECT_FALSE(QFile::exists(QStringLiteral("controls.txt")));
    ControlsInfo(WindowHandle(panel), true);
    ControlsInfo(WindowHandle(secret), true); // replaces the earlier file
    QFile file(QStringLiteral("controls.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), line(secret, "Edit", "secret") + QStringLiteral("\r\n"));
    QDir::setCurrent(before);
}

TEST_F(DialogTest, LookUpsByClassAndText)
{
    struct Case {
        bool byClass;
        QString text;
        int index;
        bool pattern;
        Window expected;
    };
    const Case cases[] = {
        // Plain: a whole class name, case ignored, the n-th in list order.
        {true, "Edit", 1, false, user},
        {true, "edit", 2, false, secret}, // inside the panel
        {true, "Edit", 3, false, None},
        {true, "Edi", 1, false, None},
        {true, "Dialog", 1, false, dialog}, // the window itself comes first
        {true, "C++.Box(1)", 1, false, odd}, // pattern characters stand for themselves
        {true, "Cost$", 1, false, None},     // "$" keeps its meaning: an end of line
        {true, "Edit", 0, false, None},
        // Plain by text: the whole text, or its end after a blank.
        {false, "OK", 1, false, ok},
        {false, "ok", 2, false, pressOk},
        {false, "OK", 3, false, None}, // never "NOK"
        {false, "Login Dialog", 1, false, dialog},
        {false, "a.b", 1, false, odd},
        {false, "axb", 1, false, None},
        // Patterns test one field of each line.
        {true, "^edit$", 2, true, secret},
        {true, "^c\\+\\+", 1, true, odd},
        {true, "^Edit$", 3, true, None},
        {true, "^$", 1, true, blank}, // the class-less window is a line of its own
        {false, "^press", 1, true, pressOk},
        {false, "OK$", 3, true, nok},
        {false, "OK$", 4, true, None},
        {false, "^secret$", 1, true, secret},
        {false, "OK$", 0, true, None},
    };
    for (const Case& c : cases) {
        const WindowHandle found = c.byClass ? automation.GetElementHwndByClassName(c.text, c.index, c.pattern)
                                             : automation.GetElementHwndByText(c.text, c.index, c.pattern);
        EXPECT_EQ(found, WindowHandle(c.expected))
            << (c.byClass ? "class " : "text ") << c.text.toStdString() << " #" << c.index << (c.pattern ? " pattern" : "");
    }
    EXPECT_THROW(automation.GetElementHwndByText(QStringLiteral("(OK"), 1, true), AutomationError);
}

TEST_F(DialogTest, TextsReadAndSet)
{
    EXPECT_EQ(automation.GetElementTextByClassName(QStringLiteral("Edit"), 2), QStringLiteral("secret"));
    EXPECT_EQ(automation.GetElementTextByText(QStringLiteral("OK"), 2), QStringLiteral("Press OK"));
    EXPECT_EQ(automation.GetElementTextByText(QStringLiteral("^N"), 1, true), QStringLiteral("NOK"));
    EXPECT_EQ(automation.GetElementTextByClassName(QStringLiteral("Nothing")), QString());

    EXPECT_TRUE(automation.SetElementTextByClassName(QStringLiteral("Edit"), QStringLiteral("张三"), 1));
    EXPECT_EQ(x.name(user), QStringLiteral("张三"));
    EXPECT_TRUE(automation.SetElementTextByText(QStringLiteral("^secret$"), QStringLiteral("hidden"), 1, true));
    EXPECT_EQ(x.name(secret), QStringLiteral("hidden"));
    EXPECT_EQ(x.nameType(secret), QByteArray("STRING")); // Latin-1 texts stay readable by old programs
    EXPECT_EQ(automation.GetElementTextByText(QStringLiteral("张三")), QStringLiteral("张三"));
    EXPECT_FALSE(automation.SetElementTextByText(QStringLiteral("missing"), QStringLiteral("x")));

    EXPECT_EQ(automation.Caption(), QStringLiteral("Login Dialog"));
    automation.Caption(QStringLiteral("登录"));
    EXPECT_EQ(x.name(dialog), QStringLiteral("登录"));
    clsWindow none;
    none.Caption(QStringLiteral("nothing happens"));
    EXPECT_EQ(none.Caption(), QString());
}

TEST_F(DialogTest, ClicksReachOnlyAVisibleControl)
{
    const QPoint pointerBefore = x.pointer();
    EXPECT_EQ(automation.ClickElementByText(QStringLiteral("Press OK")), 1);
    const auto clicks = x.clicks(pressOk, 2);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0].type, ButtonPress);
    EXPECT_EQ(clicks[1].type, ButtonRelease);
    EXPECT_EQ(clicks[0].at, QPoint(39, 14)); // the middle of 80 x 30
    EXPECT_EQ(x.pointer(), pointerBefore);
    EXPECT_TRUE(x.clicks(ok, 1, 100).isEmpty());

    // Not found, hidden, or under another window: no click at all.
    EXPECT_EQ(automation.ClickElementByClassName(QStringLiteral("Nothing")), 0);
    XUnmapWindow(x.display(), ok);
    x.sync();
    EXPECT_EQ(automation.ClickElementByText(QStringLiteral("OK")), 0);
    x.make(QStringLiteral("Cover"), QStringLiteral("Cover"), QRect(0, 0, 800, 800));
    EXPECT_EQ(automation.ClickElementByClassName(QStringLiteral("Button"), 2), 0);
    EXPECT_TRUE(x.clicks(nok, 1, 100).isEmpty());
}

TEST_F(DialogTest, CallRecordsWhileDebugging)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    automation.GetElementHwndByText(QStringLiteral("OK"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("DEBUG.txt")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("controls.txt")));

    automation.DebugMe = true;
    EXPECT_EQ(automation.GetWindowHwndByTitle(QStringLiteral("Login Dialog"), 0), WindowHandle(dialog));
    EXPECT_EQ(automation.GetElementHwndByText(QStringLiteral("OK"), 2), WindowHandle(pressOk));
    automation.SetElementTextByClassName(QStringLiteral("^Panel$"), QStringLiteral("p"), 1, true);
    automation.CloseWindow();

    QFile file(QStringLiteral("DEBUG.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString());
    const QRegularExpression stamp(QStringLiteral(R"(^\d{4}/\d{1,2}/\d{1,2} \d{2}:\d{2}:\d{2} )"));
    for (QString& text : lines) {
        if (stamp.match(text).hasMatch())
            text = QStringLiteral("T ") + text.mid(stamp.match(text).capturedLength());
    }
    const QString id = QString::number(dialog);
    const QStringList expected = {
        "T 函数GetWindowHwndByTitle被调用",
        "参数为 strTitle：Login Dialog\t intWaitSeconds：0",
        "T 函数GetElementHwndByText被调用",
        "参数为 strText：OK\t intIndex：2",
        "T 函数GetElementHwndByText中调用函数getMatchHwndFromWindow",
        "T 函数getMatchHwndFromWindow被调用",
        R"(参数为 Pattern：^(\d+)\s+\d+\s.*?\sOK$)" "\t intIndex：2",
        "T 函数getMatchHwndFromWindow中调用函数ControlsInfo，参数为 MainHwnd：" + id,
        "T 函数getMatchHwndFromWindow执行完毕",
        "匹配数量为：2",
        // Setting a text logs only the core's records; field mode counts the list's lines.
        "T 函数getMatchHwndFromWindow被调用",
        "参数为 Pattern：^Panel$\t intIndex：1",
        "T 函数getMatchHwndFromWindow中调用函数ControlsInfo，参数为 MainHwnd：" + id,
        "T 函数getMatchHwndFromWindow执行完毕",
        "匹配数量为：10",
        "T 函数closeWindow执行完毕",
        "关闭窗口，句柄为：" + id,
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(QFile::exists(QStringLiteral("controls.txt")));
    QDir::setCurrent(before);
}
