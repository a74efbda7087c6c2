// The version file's comparison, against a loopback server: only the first line counts, blanks
// around it do not, any other text (an older one, an empty file) means a newer version, and a
// file that cannot be fetched means nothing at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "main_window/VersionCheck.h"
#include "support/ServerThread.h"

using namespace ffill;
using namespace ffill::test;

TEST(VersionCheck, FirstLineWithoutBlanksAgainstTheOwnVersion)
{
    ServerThread server;
    server.start();
    QTemporaryDir data;
    const QString fetched = QDir(data.path()).filePath(QStringLiteral("Fill.txt"));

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
        {"not found, an old file left in the data folder", 404, "missing", VersionAnswer::NoAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse response;
        response.status = c.status;
        response.body = c.body;
        server.change([&](LoopbackServer& s) { s.setResponse(QStringLiteral("/Fill.txt"), response); });
        if (c.status != 200) {
            QFile old(fetched);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("048\r\n");
        }
        EXPECT_EQ(checkVersion(server.url(QStringLiteral("/Fill.txt")), data.path(), QStringLiteral("049"), 5000),
                  c.answer);
        if (c.status == 200)
            EXPECT_FALSE(QFile::exists(fetched)) << "the version file is deleted once read";
        QFile::remove(fetched);
    }
}
