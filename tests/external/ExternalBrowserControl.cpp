#include "ExternalBrowserControl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <signal.h>
#include <unistd.h>

#include "common/Processes.h"
#include "common/Waits.h"
#include "page_host/DevToolsConnection.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalWindow.h"

namespace ffill::test {

namespace {

// The browser's processes with their command lines.
QList<QPair<pid_t, QByteArray>> processesOf(const ExternalBrowser& browser)
{
    QList<QPair<pid_t, QByteArray>> out;
    for (pid_t pid : findProcessesWithArgument(QStringLiteral("--user-data-dir=") + browser.profileDir())) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly))
            out.append({pid, cmdline.readAll()});
    }
    return out;
}

// The browser's own DevTools connection: no other client can reach the browser.
DevToolsConnection* connectionOf(const ExternalBrowser& browser)
{
    DevToolsConnection* connection = browser.connection();
    return connection && connection->isOpen() ? connection : nullptr;
}

// The browser's page targets.
QList<QJsonObject> pageTargets(DevToolsConnection& user)
{
    QList<QJsonObject> pages;
    const DevToolsAnswer targets = user.call(QStringLiteral("Target.getTargets"));
    for (const QJsonValue& item : targets.result.value(QStringLiteral("targetInfos")).toArray()) {
        const QJsonObject info = item.toObject();
        if (info.value(QStringLiteral("type")).toString() == QLatin1String("page"))
            pages << info;
    }
    return pages;
}

} // namespace

void closeEveryWindow(ExternalBrowser& browser)
{
    DevToolsConnection* user = connectionOf(browser);
    ASSERT_TRUE(user);
    const QList<QJsonObject> pages = pageTargets(*user);
    ASSERT_FALSE(pages.isEmpty());
    for (const QJsonObject& info : pages)
        user->send(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), info.value(QStringLiteral("targetId"))}});
    ASSERT_TRUE(waitUntil([&] { return !browser.isRunning(); }, 10000)) << "the browser stays without windows";
}

QStringList pageWindows(ExternalBrowser& browser)
{
    DevToolsConnection* user = connectionOf(browser);
    QStringList addresses;
    if (!user)
        return {QStringLiteral("<no browser>")};
    for (const QJsonObject& info : pageTargets(*user))
        addresses << info.value(QStringLiteral("url")).toString();
    return addresses;
}

void openWindowAsUser(ExternalBrowser& browser, const QString& address)
{
    DevToolsConnection* user = connectionOf(browser);
    ASSERT_TRUE(user);
    ASSERT_TRUE(user->call(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), address}, {QStringLiteral("newWindow"), true}}).ok);
}

void killRenderers(ExternalBrowser& browser)
{
    int killed = 0;
    for (const auto& [pid, cmdline] : processesOf(browser)) {
        if (cmdline.contains("--type=renderer") && !cmdline.contains("--extension-process")
            && !cmdline.contains("--top-chrome-webui")) {
            ::kill(pid, SIGKILL);
            ++killed;
        }
    }
    ASSERT_GT(killed, 0);
    ASSERT_TRUE(waitUntil([&] {
        for (ExternalWindow* window : browser.windows()) {
            if (!window->pageGone())
                return false;
        }
        return true;
    }, 10000)) << "the pages do not know their renderer ended";
}

void killBrowser(ExternalBrowser& browser)
{
    for (const auto& [pid, cmdline] : processesOf(browser)) {
        if (!cmdline.contains("--type="))
            ::kill(pid, SIGKILL);
    }
    ASSERT_TRUE(waitUntil([&] { return !browser.isRunning(); }, 10000));
}

QStringList commandLines(const ExternalBrowser& browser)
{
    QStringList lines;
    for (const auto& [pid, cmdline] : processesOf(browser))
        lines << QString::fromLocal8Bit(QByteArray(cmdline).replace('\0', ' ').trimmed());
    return lines;
}

QList<int> listeningTcpPorts(const ExternalBrowser& browser)
{
    // The sockets the browser's processes hold, by inode ("socket:[inode]" links in fd/).
    QSet<QByteArray> inodes;
    for (const auto& [pid, cmdline] : processesOf(browser)) {
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char link[128] = {};
            const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), link, sizeof link - 1);
            const QByteArray target(link, n > 0 ? int(n) : 0);
            if (target.startsWith("socket:[") && target.endsWith(']'))
                inodes.insert(target.mid(8, target.size() - 9));
        }
    }
    QList<int> ports;
    for (const QString& table : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();  // the heading
        while (!file.atEnd()) {
            const QList<QByteArray> f = file.readLine().simplified().split(' ');
            // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...
            if (f.size() < 10 || f.at(3) != "0A" || !inodes.contains(f.at(9)))
                continue;
            const QByteArray local = f.at(1);
            ports << local.mid(local.lastIndexOf(':') + 1).toInt(nullptr, 16);
        }
    }
    return ports;
}

} // namespace ffill::test
