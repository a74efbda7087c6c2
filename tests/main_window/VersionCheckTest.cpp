// The version file's comparison, against a loopback server: only the first line counts, blanks
// around it do not, any other text (an older one, an empty file) means a newer version, and a
// file that cannot be fetched means nothing at all.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "main_window/VersionCheck.h"
#include "support/ServerThread.h"

using namespace ffill;
using namespace ffill::test;

namespace {

VersionAnswer ask(const QString& url)
{
    VersionCheck check;
    VersionAnswer answer = VersionAnswer::NoAnswer;
    QEventLoop loop;
    QObject::connect(&check, &VersionCheck::finished, &loop, [&](VersionAnswer a) {
        answer = a;
        loop.quit();
    });
    QTimer::singleShot(kVersionDeadlineMs + 5000, &loop, &QEventLoop::quit);
    check.start(url, QStringLiteral("049"));
    loop.exec();
    return answer;
}

TEST(VersionCheck, FirstLineWithoutBlanksAgainstTheOwnVersion)
{
    ServerThread server;
    server.start();

    struct Case {
        const char* name;
        int status;
        QByteArray body;
        VersionAnswer answer;
    };
    const Case cases[] = {
        {"the same version", 200, "049\r\n", VersionAnswer::Same},
        {"blanks around it", 200, "  049 \r\n", VersionAnswer::Same},
        {"a line end of a line feed only", 200, "049\n", VersionAnswer::Same},
        {"only the first line counts", 200, "049\r\n050\r\n", VersionAnswer::Same},
        {"a newer version", 200, "050\r\n", VersionAnswer::Differs},
        {"an older version", 200, "048", VersionAnswer::Differs},
        {"an empty file", 200, "", VersionAnswer::Differs},
        {"a tab is no blank", 200, "049\t\r\n", VersionAnswer::Differs},
        {"a first line longer than what is read", 200, QByteArray(100000, '0'), VersionAnswer::Differs},
        {"not found", 404, "049\r\n", VersionAnswer::NoAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse response;
        response.status = c.status;
        response.body = c.body;
        server.change([&](LoopbackServer& s) { s.setResponse(QStringLiteral("/Fill.txt"), response); });
        EXPECT_EQ(ask(server.url(QStringLiteral("/Fill.txt"))), c.answer);
    }
}

} // namespace
