// The result journal beside a workbook: every text comes back exactly as it was written, a
// last line cut off while it was written is left out, and the next result written after such
// a cut (or after a header cut short) is kept whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data_source/ResultJournal.h"

namespace ffill {
namespace {

void expectEntries(const QList<JournalEntry>& read, const QList<JournalEntry>& written)
{
    ASSERT_EQ(read.size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].row, written[i].row);
        EXPECT_EQ(read[i].column, written[i].column);
        EXPECT_EQ(read[i].text, written[i].text);
    }
}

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

    expectEntries(readJournal(workbook), written);

    // The next result is not swallowed by the cut line: the cut line goes.
    const JournalEntry next{6, 4, QStringLiteral("提交失败")};
    ASSERT_TRUE(appendJournalEntry(workbook, next));
    expectEntries(readJournal(workbook), written + QList<JournalEntry>{next});

    EXPECT_TRUE(removeJournal(workbook));
    EXPECT_TRUE(readJournal(workbook).isEmpty());
    // A folder that cannot take the journal makes the append fail.
    EXPECT_FALSE(appendJournalEntry(QDir(folder.path()).filePath(QStringLiteral("missing/x.xlsx")), {2, 2, "x"}));
}

TEST(ResultJournal, AJournalWithoutAWholeHeaderTakesTheNextResult)
{
    struct Case {
        const char* name;
        QByteArray before;
        bool keptAside;  // a file that is no journal is kept under another name
    };
    const Case cases[] = {
        {"an empty file (created, then the program was killed)", "", false},
        {"the header cut short", "results jou", false},
        {"no journal at all", "something else\n2\t2\tx\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString workbook = QDir(folder.path()).filePath(QStringLiteral("book.xlsx"));
        QFile journal(resultJournalPath(workbook));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(c.before);
        journal.close();

        const JournalEntry entry{3, 5, QStringLiteral("提交成功")};
        ASSERT_TRUE(appendJournalEntry(workbook, entry));
        expectEntries(readJournal(workbook), {entry});
        const QStringList aside = QDir(folder.path()).entryList({QStringLiteral(".~results.book.xlsx#.unreadable-*")},
                                                                QDir::Files | QDir::Hidden);
        ASSERT_EQ(aside.size(), c.keptAside ? 1 : 0);
        if (c.keptAside) {
            QFile kept(QDir(folder.path()).filePath(aside[0]));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.before);
        }
    }
}

} // namespace
} // namespace ffill
