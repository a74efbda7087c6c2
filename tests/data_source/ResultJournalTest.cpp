// The result journal beside a workbook: every text comes back exactly as it was written, and a
// last line cut off while it was written is left out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data_source/ResultJournal.h"

namespace ffill {
namespace {

TEST(ResultJournal, EntriesComeBackExactlyAndACutOffLineIsLeftOut)
{
    QTemporaryDir folder;
    const QString workbook = QDir(folder.path()).filePath(QStringLiteral("名单 2024.xlsx"));
    EXPECT_EQ(QFileInfo(resultJournalPath(workbook)).fileName(), QStringLiteral(".~results.名单 2024.xlsx#"));
    EXPECT_TRUE(readJournal(workbook).isEmpty());

    const QList<JournalEntry> written = {
        {2, 4, QStringLiteral("提交成功")},
        {3, 4, QStringLiteral("a\tb\r\nc\\d\\t")},
        {4, 4, QStringLiteral("=1+1")},
        {5, 7, QString()},
    };
    for (const JournalEntry& entry : written)
        ASSERT_TRUE(appendJournalEntry(workbook, entry));
    QFile journal(resultJournalPath(workbook));
    ASSERT_TRUE(journal.open(QIODevice::Append));
    journal.write("6\t4\tcut of");
    journal.close();

    const QList<JournalEntry> read = readJournal(workbook);
    ASSERT_EQ(read.size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].row, written[i].row);
        EXPECT_EQ(read[i].column, written[i].column);
        EXPECT_EQ(read[i].text, written[i].text);
    }

    EXPECT_TRUE(removeJournal(workbook));
    EXPECT_TRUE(readJournal(workbook).isEmpty());
    // A folder that cannot take the journal makes the append fail.
    EXPECT_FALSE(appendJournalEntry(QDir(folder.path()).filePath(QStringLiteral("missing/x.xlsx")), {2, 2, "x"}));
}

} // namespace
} // namespace ffill
