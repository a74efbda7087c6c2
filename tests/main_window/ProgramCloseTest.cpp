// The program as the user runs it: a close request from the window system asks, Cancel keeps
// the program running, OK ends the process at once and cleanly (exit code 0), with the
// input helper's program deleted and the instance lock given up.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <iostream>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "ProgramHome.h"
#include "common/Waits.h"

namespace {

// A cardinal or text property of an X window.
QByteArray windowProperty(Display* display, Window window, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray value;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actualType, &format, &count, &after, &data)
            == Success
        && data) {
        value = QByteArray(reinterpret_cast<const char*>(data), int(count * (format == 32 ? sizeof(long) : format / 8)));
    }
    if (data)
        XFree(data);
    return value;
}

// The mapped top-level window of process `pid` titled `title`; None when there is none yet.
Window findProgramWindow(Display* display, qint64 pid, const QString& title)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        const QByteArray pidValue = windowProperty(display, children[i], "_NET_WM_PID", XA_CARDINAL);
        if (pidValue.size() < int(sizeof(long)) || *reinterpret_cast<const long*>(pidValue.constData()) != pid)
            continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const QByteArray name = windowProperty(display, children[i], "_NET_WM_NAME",
                                               XInternAtom(display, "UTF8_STRING", False));
        if (QString::fromUtf8(name) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// What the window manager sends when the user clicks the window's close button.
void requestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The processes below `pid` (the browser engine's helpers, for one).
QList<qint64> descendantsOf(qint64 pid)
{
    QHash<qint64, qint64> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] != "Z")
            parents.insert(entry.toLongLong(), fields[1].toLongLong());
    }
    QList<qint64> found{pid};
    for (int i = 0; i < found.size(); ++i) {
        for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
            if (it.value() == found[i])
                found << it.key();
        }
    }
    found.removeFirst();
    return found;
}

bool anyAlive(const QList<qint64>& pids)
{
    for (qint64 pid : pids) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        if (text.mid(text.lastIndexOf(')') + 2, 1) != "Z")
            return true;
    }
    return false;
}

QList<QJsonObject> boxesIn(const QString& trace)
{
    QList<QJsonObject> boxes;
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return boxes;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(QStringLiteral("kind")).toString() == QLatin1String("box"))
            boxes << event;
    }
    return boxes;
}

TEST(ProgramClose, CancelKeepsItRunningOkEndsTheProcessCleanly)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    const ffill::test::ProgramHome home;
    ASSERT_TRUE(home.ready());
    const QString answers = home.answersPath();
    const QString trace = home.filePath(QStringLiteral("trace.jsonl"));

    // The input helper's copy lies in the user's own folder, in the test's home.
    const QFileInfo program(QStringLiteral(FFILL_PROGRAM_PATH));
    const QString helper = QDir(home.userDir()).filePath(QStringLiteral("Keyfeeder.exe"));
    const QString lockFile = home.filePath(QStringLiteral("run/ffill.lock"));

    QProcessEnvironment env = home.environment(trace);

    QProcess ffill;
    ffill.setProcessEnvironment(env);
    ffill.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffill.start(program.absoluteFilePath(), {});
    ASSERT_TRUE(ffill.waitForStarted(10000));

    Window window = None;
    ffill::waitUntil([&] { return (window = findProgramWindow(display, ffill.processId(), QStringLiteral("岚杉青禾云枢"))) != None; },
                     60000, 100);
    ASSERT_NE(window, None);
    EXPECT_TRUE(QFileInfo::exists(helper));
    EXPECT_TRUE(QFileInfo::exists(lockFile));

    auto appendAnswer = [&](const char* word) {
        QFile file(answers);
        file.open(QIODevice::WriteOnly | QIODevice::Append);
        file.write(QByteArray(word) + '\n');
    };

    // Cancel: the question was asked and the program goes on.
    appendAnswer("cancel");
    requestClose(display, window);
    ffill::waitUntil([&] { return boxesIn(trace).size() == 1; }, 10000, 50);
    EXPECT_FALSE(ffill.waitForFinished(1000));
    EXPECT_EQ(ffill.state(), QProcess::Running);

    // OK: the process ends at once with exit code 0, and the browser engine's helper
    // processes end with it.
    const QList<qint64> helpers = descendantsOf(ffill.processId());
    EXPECT_FALSE(helpers.isEmpty());
    appendAnswer("ok");
    QElapsedTimer clock;
    clock.start();
    requestClose(display, window);
    ASSERT_TRUE(ffill.waitForFinished(20000));
    std::cout << "[ measure  ] close request to the end of the process: " << clock.elapsed() << " ms" << std::endl;
    EXPECT_EQ(ffill.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ffill.exitCode(), 0);
    EXPECT_TRUE(ffill::waitUntil([&] { return !anyAlive(helpers); }, 10000, 50));

    const QList<QJsonObject> boxes = boxesIn(trace);
    ASSERT_EQ(boxes.size(), 2);
    for (const QJsonObject& box : boxes)
        EXPECT_EQ(box.value(QStringLiteral("text")).toString(), QStringLiteral("确定要关闭？"));
    EXPECT_EQ(boxes[0].value(QStringLiteral("answer")).toString(), QStringLiteral("cancel"));
    EXPECT_EQ(boxes[1].value(QStringLiteral("answer")).toString(), QStringLiteral("ok"));
    EXPECT_FALSE(QFileInfo::exists(helper));
    EXPECT_FALSE(QFileInfo::exists(lockFile));

    XCloseDisplay(display);
}

} // namespace
