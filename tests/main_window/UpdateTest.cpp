// The version check at start-up and the update button, against a loopback update server: the
// mark of a newer version and what it refuses, the package fetched by the program's own
// download helper or by stand-in helpers that misbehave, the manual-download question when no
// helper can start, and a server that never answers. The final end of the process is replaced
// by a recorder, so the test can look at everything up to it.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <iostream>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/Processes.h"
#include "common/Waits.h"
#include "main_window/Shutdown.h"
#include "main_window/VersionCheck.h"
#include "support/QStringPrinting.h"
#include "support/ServerThread.h"
#include "support/UiDriver.h"

using namespace ffill;
using namespace ffill::test;

namespace {

constexpr qint64 kAccepted = 716801;  // the smallest package that is accepted

const QString kAboutToDownload =
    QStringLiteral("即将下载更新升级文件包，请保持网络畅通，并且解除系统防火墙或者安全软件对后台下载器的阻止！");
const QString kMovePackage = QStringLiteral(
    "更新文件下载完毕！请将【Korvenfield.rar】剪切到程序目录下，然后右键之，并解压到当前文件夹下即可。");
const QString kUnpackPackage = QStringLiteral("更新文件下载完毕！请右键【Korvenfield.rar】-解压到当前文件夹下即可。");
const QString kFailed = QStringLiteral("网络不畅通，更新文件下载失败！请稍后重试！");

// A stand-in download helper: a script that notes its process id and the request it found in
// its working folder, writes `size` bytes to the request's local path (none: nothing) and,
// when `finish`, deletes the request as the helper does when it has finished.
QByteArray standInHelper(qint64 size, bool finish)
{
    QByteArray script = "#!/bin/bash\necho $$ > helper.pid\ncp DLInfo.txt request-seen.txt\n";
    if (size >= 0)
        script += "head -c " + QByteArray::number(size) + " /dev/zero > \"$(sed -n 7p DLInfo.txt | tr -d '\\r')\"\n";
    script += finish ? "rm -f DLInfo.txt\n" : "";
    return script;
}
const QByteArray kNeverEnds = "#!/bin/bash\necho $$ > helper.pid\nexec sleep 600\n";

// The update server: the version file and the package in the download folder "downs", the
// download helper and a second copy of the package on the second server ("second").
class UpdateServer {
public:
    UpdateServer(const QByteArray& version, qint64 packageSize)
    {
        root_ = server.start();
        HttpResponse versionFile;
        versionFile.body = version;
        HttpResponse package;
        package.body = QByteArray(packageSize, 'p');
        server.change([&](LoopbackServer& s) {
            s.setResponse(QStringLiteral("/downs/Fill.txt"), versionFile);
            s.setResponse(QStringLiteral("/downs/Korvenfield.rar"), package);
        });
    }
    void configure(UiOptions& options) const
    {
        options.updateServer = root_;
        options.config.insert(QStringLiteral("update/folder"), QStringLiteral("downs"));
        options.config.insert(QStringLiteral("update/second"), server.url(QStringLiteral("/second/")));
        options.config.insert(QStringLiteral("update/ftp"), QStringLiteral("127.0.0.1/pub"));
        options.config.insert(QStringLiteral("update/ftpuser"), QStringLiteral("fill"));
        options.config.insert(QStringLiteral("update/ftppassword"), QStringLiteral("secret-word"));
    }
    // The second server serves `body` as the download helper.
    void serveHelper(const QByteArray& body)
    {
        HttpResponse helper;
        helper.body = body;
        server.change([&](LoopbackServer& s) { s.setResponse(QStringLiteral("/second/LSDownloader.rar"), helper); });
    }
    int asked(const QString& path) const { return server.paths().count(path); }

    ServerThread server{QStringLiteral(FFILL_DEMO_DIR)};

private:
    QString root_;
};

// What the program looked like when it would have ended.
struct EndSnapshot {
    int ends = 0;
    bool windowVisible = true;
    bool waitsEnded = false;
    bool inputHelperLeft = true;
};

class Update : public testing::Test {
protected:
    void SetUp() override { clearShutdownRequest(); }
    void TearDown() override
    {
        setProgramEnd(nullptr);
        clearShutdownRequest();
    }

    void recordEnd(FFill& w)
    {
        end = EndSnapshot();
        setProgramEnd([this, &w] {
            ++end.ends;
            end.windowVisible = w.isVisible();
            end.waitsEnded = shutdownRequested();
            end.inputHelperLeft = QFileInfo::exists(userFile(w, QStringLiteral("Keyfeeder.exe")));
        });
    }
    // The installation's files (the package) lie in the data folder; the helper's copy, its
    // request and its working folder in the user's own folder.
    static QString dataFile(const FFill& w, const QString& name) { return QDir(w.DataDir).filePath(name); }
    static QString userFile(const FFill& w, const QString& name) { return QDir(w.UserDir).filePath(name); }
    static void shipHelper(const UiDriver& ui, const QByteArray& body)
    {
        QFile file(QDir(ui.programDir()).filePath(QStringLiteral("LSDownloader.dll")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    static void shipOwnHelper(const UiDriver& ui)
    {
        const QString built = QDir(QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath())
                                  .filePath(QStringLiteral("LSDownloader.dll"));
        ASSERT_TRUE(QFile::copy(built, QDir(ui.programDir()).filePath(QStringLiteral("LSDownloader.dll"))));
    }
    static QStringList texts(const UiDriver& ui)
    {
        QStringList result;
        for (const QJsonObject& box : ui.boxes())
            result << box.value(QStringLiteral("icon")).toString() + QLatin1Char('|') + box.value(QStringLiteral("text")).toString();
        return result;
    }
    static QStringList events(const UiDriver& ui, const QString& kind)
    {
        QStringList result;
        for (const QJsonObject& event : ui.trace()) {
            if (event.value(QStringLiteral("kind")).toString() == kind)
                result << event.value(QStringLiteral("text")).toString();
        }
        return result;
    }

    EndSnapshot end;
};

TEST_F(Update, NewerVersionIsMarkedOfferedAtFormInitialisationAndFetchedByTheDownloadHelper)
{
    UpdateServer server("050\r\n", kAccepted);
    UiOptions options;
    server.configure(options);
    // Installed below a prefix: the data folder lies outside the program folder.
    options.environment.insert(QStringLiteral("programfiles"), QDir::tempPath());
    UiDriver ui(options);
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();
    recordEnd(w);
    ASSERT_FALSE(w.DataDir.startsWith(w.AppPath));
    // The check runs beside the window and marks the button when it ends.
    ASSERT_TRUE(waitUntil([&] { return w.CmdUpdate->isEnabled(); }, kVersionDeadlineMs));
    EXPECT_EQ(server.asked(QStringLiteral("/downs/Fill.txt")), 1);
    EXPECT_FALSE(QFileInfo::exists(dataFile(w, QStringLiteral("Fill.txt"))));
    EXPECT_TRUE(w.CmdUpdate->isEnabled());
    EXPECT_EQ(w.CmdUpdate->styleSheet(), QStringLiteral("background-color: rgb(255,0,0)"));
    EXPECT_TRUE(ui.boxes().isEmpty());

    // The form initialisation offers the update, and goes on when declined; a click on the
    // update button while a fill runs only beeps. (The fill's own refusal while the button is
    // enabled is a test of the fill run.)
    ui.clearTrace();
    ui.answer(QStringLiteral("cancel"));
    ui.click(QStringLiteral("CmdInit"));
    w.FillRunning = true;
    ui.click(QStringLiteral("CmdUpdate"));
    w.FillRunning = false;
    EXPECT_EQ(texts(ui), QStringList{QStringLiteral("exclamation|您有更新版本，建议先更新！  立即更新？")});
    EXPECT_GT(w.List1->count(), 0) << "the demo form was initialised";
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(end.ends, 0);

    // Taken: the program's own helper fetches the package, which is shown for unpacking; the
    // data folder lies outside the program folder, so that folder is opened too. Then the
    // program ends after the clean-up of closing.
    shipOwnHelper(ui);
    ui.clearTrace();
    ui.answer(QStringLiteral("ok"));
    QElapsedTimer clock;
    clock.start();
    ui.click(QStringLiteral("CmdInit"));
    std::cout << "[ measure  ] update through the download helper: " << clock.elapsed() << " ms" << std::endl;
    const QString package = dataFile(w, QStringLiteral("Korvenfield.rar"));
    EXPECT_EQ(texts(ui), QStringList({QStringLiteral("exclamation|您有更新版本，建议先更新！  立即更新？"),
                                      QStringLiteral("information|") + kAboutToDownload,
                                      QStringLiteral("information|") + kMovePackage}));
    EXPECT_EQ(events(ui, QStringLiteral("start")), QStringList{userFile(w, QStringLiteral("LSDownloader.exe"))});
    EXPECT_EQ(events(ui, QStringLiteral("open")), QStringList{w.AppPath});
    EXPECT_EQ(events(ui, QStringLiteral("folder")), QStringList{package});
    EXPECT_EQ(QFileInfo(package).size(), kAccepted);
    EXPECT_FALSE(QFileInfo::exists(userFile(w, QStringLiteral("DLInfo.txt"))));
    EXPECT_TRUE(QFileInfo(userFile(w, QStringLiteral("LSDownloader.exe"))).isExecutable());
    EXPECT_TRUE(findProcesses(QStringLiteral("LSDownloader.exe"), w.UserDir).isEmpty());
    EXPECT_EQ(end.ends, 1);
    EXPECT_FALSE(end.windowVisible);
    EXPECT_TRUE(end.waitsEnded);
    EXPECT_FALSE(end.inputHelperLeft);
    EXPECT_FALSE(w.CmdUpdate->isEnabled());
}

TEST_F(Update, StandInHelpersAreJudgedByWhatTheyFinished)
{
    struct Case {
        const char* name;
        QByteArray helper;
        bool dataInProgram;    // the data folder is the program folder
        bool accepted;
        bool timeoutNote;      // the helper ran past the limit and was ended
    };
    const Case cases[] = {
        {"package shown in the program folder", standInHelper(kAccepted, true), true, true, false},
        {"a package of exactly 700 KB", standInHelper(kAccepted - 1, true), false, false, false},
        {"a helper that ends before it has finished", standInHelper(800000, false), false, false, false},
        {"a helper that never ends", kNeverEnds, false, false, true},
    };
    constexpr int kLimitSeconds = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearShutdownRequest();  // the case before may have ended the program
        UpdateServer server("050", kAccepted);
        UiOptions options;
        server.configure(options);
        options.config.insert(QStringLiteral("update/helperlimit"), QString::number(kLimitSeconds));
        if (c.dataInProgram)
            options.environment.insert(QStringLiteral("programdata"), QString());
        UiDriver ui(options);
        shipHelper(ui, c.helper);
        ASSERT_TRUE(ui.start());
        FFill& w = ui.window();
        recordEnd(w);
        ASSERT_TRUE(waitUntil([&] { return w.CmdUpdate->isEnabled(); }, kVersionDeadlineMs));
        ui.clearTrace();

        QElapsedTimer clock;
        clock.start();
        ui.click(QStringLiteral("CmdUpdate"));
        const qint64 ms = clock.elapsed();
        const QString package = dataFile(w, QStringLiteral("Korvenfield.rar"));
        const QString program = userFile(w, QStringLiteral("LSDownloader.exe"));

        EXPECT_TRUE(QFileInfo(program).isExecutable());
        EXPECT_FALSE(QFileInfo::exists(userFile(w, QStringLiteral("DLInfo.txt"))));
        QFile pidFile(userFile(w, QStringLiteral("helper.pid")));
        ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly)) << "the helper ran in the user's own folder\n"
                                                        << texts(ui).join('\n').toStdString() << "\n"
                                                        << QDir(w.UserDir).entryList().join(' ').toStdString();
        // No helper is left running (an ended process may take a moment to go).
        const pid_t helper = pid_t(pidFile.readAll().trimmed().toLongLong());
        for (int i = 0; i < 40 && processAlive(helper); ++i)
            QThread::msleep(50);
        EXPECT_FALSE(processAlive(helper));
        if (c.accepted) {
            // The helper was handed the update's request.
            QFile seen(userFile(w, QStringLiteral("request-seen.txt")));
            ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
            EXPECT_EQ(seen.readAll(), (QStringLiteral("-1 \r\n岚杉青禾云枢-更新文件下载\r\nFalse\r\nFalse\r\nFalse\r\n")
                                       + server.server.url(QStringLiteral("/downs/Korvenfield.rar")) + QStringLiteral("\r\n")
                                       + package + QStringLiteral("\r\n")).toUtf8());
            EXPECT_EQ(w.DataDir, w.AppPath + QLatin1Char('/'));
            EXPECT_EQ(texts(ui), QStringList({QStringLiteral("information|") + kAboutToDownload,
                                              QStringLiteral("information|") + kUnpackPackage}));
            EXPECT_TRUE(events(ui, QStringLiteral("open")).isEmpty());
            EXPECT_EQ(events(ui, QStringLiteral("folder")), QStringList{package});
            EXPECT_EQ(end.ends, 1);
            continue;
        }
        // Refused: the window is back and the update can be tried again; what a helper left
        // unfinished is not kept.
        const QString note = c.timeoutNote ? QStringLiteral("文件下载器在%1秒内未完成下载，已被结束。\n").arg(kLimitSeconds)
                                           : QString();
        EXPECT_EQ(texts(ui), QStringList({QStringLiteral("information|") + kAboutToDownload,
                                          QStringLiteral("exclamation|") + note + kFailed}))
            << texts(ui).join('\n').toStdString();
        EXPECT_EQ(end.ends, 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.CmdUpdate->isEnabled());
        EXPECT_TRUE(events(ui, QStringLiteral("folder")).isEmpty());
        if (c.name == std::string("a helper that ends before it has finished"))
            EXPECT_FALSE(QFileInfo::exists(package));
        if (c.timeoutNote) {
            std::cout << "[ measure  ] a helper that never ends, limit " << kLimitSeconds << " s: " << ms << " ms" << std::endl;
            EXPECT_GE(ms, kLimitSeconds * 1000);
            EXPECT_LT(ms, kLimitSeconds * 1000 + 3000);
        }
    }
}

TEST_F(Update, AMissingHelperIsNamedNeverFetchedAndTheManualDownloadIsOffered)
{
    struct Case {
        const char* answer;
        QString opened;  // the address opened; "<root>" is the server's address
    };
    const Case cases[] = {
        {"yes", QStringLiteral("<root>/downs/Korvenfield.rar")},
        {"no", QStringLiteral("<root>/second/Korvenfield.rar")},
        {"cancel", QStringLiteral("ftp://fill@127.0.0.1:21/pub/Korvenfield.rar")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        clearShutdownRequest();  // the case before has ended the program
        UpdateServer server("050", kAccepted);
        // A helper on a server is never fetched, nor one left in the data folder run.
        server.serveHelper("#!/bin/sh\ntouch ran\n");
        UiOptions options;
        server.configure(options);
        UiDriver ui(options);
        ASSERT_TRUE(ui.start());
        FFill& w = ui.window();
        recordEnd(w);
        ASSERT_TRUE(waitUntil([&] { return w.CmdUpdate->isEnabled(); }, kVersionDeadlineMs));
        const QString leftover = userFile(w, QStringLiteral("LSDownloader.exe"));
        shipHelper(ui, "#!/bin/sh\ntouch ran\n");
        QFile::rename(QDir(ui.programDir()).filePath(QStringLiteral("LSDownloader.dll")), leftover);
        ui.clearTrace();
        ui.answer(QStringLiteral("ok"));
        ui.answer(QString::fromLatin1(c.answer));
        ui.click(QStringLiteral("CmdUpdate"));

        const QString question = QStringLiteral(
            "critical|岚杉青禾云枢文件下载器程序未找到，功能失效！请重新覆盖安装或更新升级！\n"
            "缺少：%1（它随本程序一同构建，请重新构建或安装本程序：bash scripts/build.sh）\n"
            "请选择从哪个服务器下载升级文件包【Korvenfield.rar】\n是——服务器1\n否——服务器2\n取消——服务器3\n"
            "人工下载完毕之后，请将该升级文件包剪切到本程序安装目录之下，然后右键-解压到当前文件夹下覆盖原文件即可。")
                                     .arg(QDir(ui.programDir()).filePath(QStringLiteral("LSDownloader.dll")));
        QStringList expected{QStringLiteral("information|") + kAboutToDownload, question};
        if (c.answer == std::string("cancel"))
            expected << QStringLiteral("information|服务器3登录时会询问密码：请输入账号 fill 的密码，它记在 %1 的 [update] ftppassword 一项中。")
                            .arg(ui.configPath());
        EXPECT_EQ(texts(ui), expected);
        QString opened = c.opened;
        opened.replace(QStringLiteral("<root>"), server.server.url(QString()));
        EXPECT_EQ(events(ui, QStringLiteral("open")), QStringList{opened});
        EXPECT_EQ(server.asked(QStringLiteral("/second/LSDownloader.rar")), 0);
        EXPECT_TRUE(events(ui, QStringLiteral("start")).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_FALSE(QFileInfo::exists(userFile(w, QStringLiteral("ran"))));
        // The opener's command line, readable by every local account, holds no password.
        // (The program has ended: its waits end at once, so the opener is waited for here.)
        for (int i = 0; i < 100 && ui.openerCommandLines().isEmpty(); ++i)
            QThread::msleep(50);
        ASSERT_FALSE(ui.openerCommandLines().isEmpty());
        EXPECT_TRUE(ui.openerCommandLines().constFirst().contains(opened)) << ui.openerCommandLines().join('\n').toStdString();
        QFile trace(ui.tracePath());
        ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
        EXPECT_FALSE(trace.readAll().contains("secret-word"));
        EXPECT_FALSE(ui.openerCommandLines().join('\n').contains("secret-word"));
        EXPECT_EQ(end.ends, 1);
        EXPECT_FALSE(end.windowVisible);
        EXPECT_TRUE(end.waitsEnded);
        EXPECT_FALSE(end.inputHelperLeft);
    }
}

// A version server of its own thread that answers every request with a status line and a
// length, and then sends the body as it is told: a byte at a time, slowly, or as fast as the
// client takes it, up to a size no version file has.
class StreamingVersionServer {
public:
    enum class Mode { Trickle, Flood };
    explicit StreamingVersionServer(Mode mode) : mode_(mode)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_.reset(QThread::create([this] { serve(); }));
        thread_->start();
    }
    ~StreamingVersionServer()
    {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_->wait();
    }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    qint64 sent() const { return sent_; }
    // How long after the connection the client gave it up; -1 while it has not.
    qint64 closedAfterMs() const { return closedAfterMs_; }

private:
    void serve()
    {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        QElapsedTimer connected;
        connected.start();
        char request[4096];
        ::recv(client, request, sizeof request, 0);
        const qint64 size = mode_ == Mode::Trickle ? 100 : qint64(400) << 20;
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(size) + "\r\n\r\n";
        bool open = ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL) == head.size();
        const QByteArray block = mode_ == Mode::Trickle ? QByteArray("0") : QByteArray(1 << 16, '9');
        while (open && !stop_ && sent_ < size) {
            open = ::send(client, block.constData(), size_t(block.size()), MSG_NOSIGNAL) == block.size();
            if (open)
                sent_ += block.size();
            if (mode_ == Mode::Trickle)
                QThread::msleep(200);
        }
        if (!open)
            closedAfterMs_ = connected.elapsed();
        ::close(client);
    }

    Mode mode_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic_bool stop_{false};
    std::atomic<qint64> sent_{0};
    std::atomic<qint64> closedAfterMs_{-1};
    std::unique_ptr<QThread> thread_;
};

qint64 memoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

TEST_F(Update, AVersionFileThatTricklesOrFloodsHoldsNeitherTheWindowNorTheMemory)
{
    struct Case {
        const char* name;
        StreamingVersionServer::Mode mode;
        bool marked;  // the update button ends up marked
    };
    const Case cases[] = {
        {"a server that trickles, never done within the deadline", StreamingVersionServer::Mode::Trickle, false},
        {"a version file of 400 MB without a line end", StreamingVersionServer::Mode::Flood, true},
    };
    // The window's start without any update server, for comparison.
    qint64 baselineMs = 0;
    {
        UiDriver ui;
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(ui.start());
        baselineMs = clock.elapsed();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamingVersionServer server(c.mode);
        UiOptions options;
        options.updateServer = server.root();
        options.config.insert(QStringLiteral("update/folder"), QStringLiteral("downs"));
        UiDriver ui(options);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(ui.start());
        const qint64 startMs = clock.elapsed();
        FFill& w = ui.window();
        EXPECT_TRUE(w.isVisible());
        const qint64 peakBefore = memoryKb("VmHWM:");
        const qint64 residentBefore = memoryKb("VmRSS:");

        // The window answers while the check runs; the check ends by its deadline at the latest.
        QElapsedTimer check;
        check.start();
        const bool marked = waitUntil([&] { return w.CmdUpdate->isEnabled(); }, kVersionDeadlineMs + 3000);
        const qint64 checkMs = check.elapsed();
        const qint64 peakGrowthMb = (memoryKb("VmHWM:") - peakBefore) / 1024;
        const qint64 residentGrowthMb = (memoryKb("VmRSS:") - residentBefore) / 1024;
        waitUntil([&] { return server.closedAfterMs() >= 0; }, 3000);
        std::cout << "[ measure  ] " << c.name << ": window up after " << startMs << " ms (" << baselineMs
                  << " ms without an update server), button marked after " << (marked ? checkMs : -1)
                  << " ms, connection given up after " << server.closedAfterMs() << " ms, " << server.sent()
                  << " bytes sent, peak memory +" << peakGrowthMb << " MB, resident +" << residentGrowthMb << " MB"
                  << std::endl;
        EXPECT_LT(startMs, baselineMs + 1000);
        EXPECT_EQ(marked, c.marked);
        if (c.mode == StreamingVersionServer::Mode::Trickle) {
            EXPECT_GE(server.closedAfterMs(), kVersionDeadlineMs - 500);
            EXPECT_LT(server.closedAfterMs(), kVersionDeadlineMs + 2000) << "one deadline for the whole answer";
        }
        EXPECT_LT(peakGrowthMb, 50);
        EXPECT_LT(server.sent(), qint64(64) << 20) << "the rest of the file is not taken";
        EXPECT_TRUE(ui.boxes().isEmpty());
    }
}

} // namespace
