// The request file of the download helper: what the program writes and what the helper reads.
#include <gtest/gtest.h>

#include "common/DownloadRequest.h"
#include "common/LegacyText.h"

using namespace ffill;

TEST(DownloadRequest, WrittenLineByLineWithTheNumberAndFlagsAsPrinted)
{
    const QString title = QStringLiteral("岚杉青禾云枢-更新文件下载");
    struct Case {
        const char* name;
        QString fileList;
        bool flags[3];
        qint16 waitFlag;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"the update's request: seven lines",
         "http://h/downs/Korvenfield.rar|/d/Korvenfield.rar", {false, false, false}, -1,
         "-1 \r\n" + title.toUtf8() + "\r\nFalse\r\nFalse\r\nFalse\r\nhttp://h/downs/Korvenfield.rar\r\n"
                                      "/d/Korvenfield.rar\r\n"},
        {"a non-negative flag and true options", "a|b", {true, false, true}, 5,
         " 5 \r\n" + title.toUtf8() + "\r\nTrue\r\nFalse\r\nTrue\r\na\r\nb\r\n"},
        {"an empty piece between bars is kept", "a||b", {false, false, false}, 0,
         " 0 \r\n" + title.toUtf8() + "\r\nFalse\r\nFalse\r\nFalse\r\na\r\n\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines =
            downloadRequestLines(c.fileList, title, c.flags[0], c.flags[1], c.flags[2], c.waitFlag);
        EXPECT_EQ(encodeLegacyLines(lines), c.bytes);

        DownloadRequest read;
        ASSERT_TRUE(parseDownloadRequest(splitLegacyLines(decodeLegacyText(c.bytes)), &read));
        EXPECT_EQ(read.waitFlag, c.waitFlag);
        EXPECT_EQ(read.title, title);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(read.flags[i], c.flags[i]);
    }
}

TEST(DownloadRequest, ReaderTakesBlanksAfterFlagsAndRefusesWhatIsNoRequest)
{
    DownloadRequest read;
    ASSERT_TRUE(parseDownloadRequest({"-1 ", "t", "True ", "False ", "False", "u1", "p1", "u2", "p2", "u3"}, &read));
    EXPECT_TRUE(read.flags[0]);
    ASSERT_EQ(read.items.size(), 2) << "a last address without its local path is not fetched";
    EXPECT_EQ(read.items[1].url, QStringLiteral("u2"));
    EXPECT_EQ(read.items[1].localPath, QStringLiteral("p2"));

    const QList<QStringList> refused = {
        {},
        {"-1 ", "t", "False", "False"},
        {"x", "t", "False", "False", "False", "u", "p"},
        {"-1 ", "t", "False", "yes", "False", "u", "p"},
    };
    for (const QStringList& lines : refused)
        EXPECT_FALSE(parseDownloadRequest(lines, &read)) << lines.join('|').toStdString();
}
