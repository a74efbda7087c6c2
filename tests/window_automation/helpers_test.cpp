// The pattern and file helpers and the pause of the window-automation library.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "support/QStringPrinting.h"
#include "window_automation/AutomationError.h"
#include "window_automation/clsWaitableTimer.h"
#include "window_automation/clsWindow.h"
#include "window_automation/modWindow.h"

using namespace ffill;

TEST(WindowPatterns, TestIgnoresCaseAndAnchorsAtEveryLineEnd)
{
    struct Case {
        const char* source;
        const char* pattern;
        bool expected;
    };
    const Case cases[] = {
        {"line1\r\nOK", "^ok$", true},         // second line, CR LF, case ignored
        {"OK\r\nline2", "^ok$", true},         // first line ends before CR LF
        {"line1\rOK\r", "^ok$", true},         // a lone CR ends a line too
        {"NOK\r\nOK!", "^ok$", false},
        {"a window title", "TITLE", true},
        {"", "^$", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegexTest(QString::fromUtf8(c.source), QString::fromUtf8(c.pattern)), c.expected)
            << c.source << " / " << c.pattern;
}

TEST(WindowPatterns, ReplaceExpandsGroupsEverywhere)
{
    // The escape the plain control look-up uses: a backslash before \ + , - . ( ) [ ] { } ? *,
    // while ^ $ | stay as they are.
    const QString escape = QStringLiteral(R"(([\\+-\.()\[\]{}?*]))");
    EXPECT_EQ(RegexReplace(QStringLiteral(R"(a\b+c,d-e.f(g)[h]{i}?j*k^l$m|n)"), escape, QStringLiteral(R"(\$1)")),
              QStringLiteral(R"(a\\b\+c\,d\-e\.f\(g\)\[h\]\{i\}\?j\*k^l$m|n)"));
    EXPECT_EQ(RegexReplace(QStringLiteral("One two\r\nthree"), QStringLiteral("^(\\w+)"), QStringLiteral("[$1]")),
              QStringLiteral("[One] two\r\n[three]"));
    EXPECT_EQ(RegexReplace(QStringLiteral("cost"), QStringLiteral("COST"), QStringLiteral("$$&$&")),
              QStringLiteral("$&cost"));
}

TEST(WindowPatterns, MalformedPatternIsRaised)
{
    EXPECT_THROW(RegexTest(QStringLiteral("x"), QStringLiteral("(unclosed")), AutomationError);
    EXPECT_THROW(RegexReplace(QStringLiteral("x"), QStringLiteral("[z-a]"), QString()), AutomationError);
}

TEST(WindowTextFile, AppendsOrReplacesLinesWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    auto bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };

    EXPECT_TRUE(WriteTextFile(path, QStringLiteral("第一行"), false)); // append creates the file
    EXPECT_TRUE(WriteTextFile(path, QStringLiteral("two\r\nlines"), false));
    EXPECT_EQ(bytes(), QByteArray("\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C\r\ntwo\r\nlines\r\n"));

    EXPECT_TRUE(WriteTextFile(path, QStringLiteral("fresh"), true));
    EXPECT_EQ(bytes(), QByteArray("fresh\r\n"));

    EXPECT_FALSE(WriteTextFile(dir.filePath(QStringLiteral("no/such/folder/x.txt")), QStringLiteral("x"), true));
    EXPECT_FALSE(WriteTextFile(dir.path(), QStringLiteral("x"), false)); // a folder
}

TEST(WindowWait, LastsItsTimeWhileEventsFlow)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);

    QElapsedTimer clock;
    clock.start();
    clsWindow window;
    window.WAIT(400);
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 400);
    EXPECT_LT(waited, 1500);
    EXPECT_GE(ticks, 4); // handlers ran inside the pause

    // 0 (and less) returns at once, after the events already waiting were handled.
    bool posted = false;
    QTimer::singleShot(0, [&] { posted = true; });
    clock.restart();
    clsWaitableTimer().WAIT(0);
    clsWaitableTimer().WAIT(-5);
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_TRUE(posted);
}
