// The rows kept in the user's own folder of how far each workbook's records were sent, the row a
// workbook goes on from, and the rows an older version kept in the data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/LegacyText.h"
#include "data_source/SubmittedRows.h"

namespace ffill {
namespace {

TEST(SubmittedRows, EachWorkbookKeepsItsOwnRowUntilForgottenAndUnreadableLinesAreSkipped)
{
    QTemporaryDir data;
    const QString a = QStringLiteral("/home/user/名单 一.xlsx");
    const QString b = QStringLiteral("/home/user/sub/../b.xls");
    EXPECT_FALSE(readSubmittedRow(data.path(), a));

    ASSERT_TRUE(keepSubmittedRow(data.path(), a, {5, 3}));
    ASSERT_TRUE(keepSubmittedRow(data.path(), b, {2, 7}));
    ASSERT_TRUE(keepSubmittedRow(data.path(), a, {6, 3}));
    // A line damaged by hand is passed over; the others stay readable.
    QFile file(submittedRowsPath(data.path()));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("x\t3\t/home/user/c.xlsx\r\n9\t/home/user/d.xlsx\r\n");
    file.close();

    const auto keptA = readSubmittedRow(data.path(), a);
    ASSERT_TRUE(keptA);
    EXPECT_EQ(keptA->row, 6);
    EXPECT_EQ(keptA->lastUsedColumn, 3);
    const auto keptB = readSubmittedRow(data.path(), QStringLiteral("/home/user/b.xls"));
    ASSERT_TRUE(keptB) << "the same file by another spelling of its path";
    EXPECT_EQ(keptB->row, 2);
    EXPECT_EQ(readLegacyLines(submittedRowsPath(data.path())).value(0), QStringLiteral("6\t3\t") + a)
        << "one line per workbook, the one written last first";

    ASSERT_TRUE(forgetSubmittedRow(data.path(), a));
    EXPECT_FALSE(readSubmittedRow(data.path(), a));
    EXPECT_TRUE(readSubmittedRow(data.path(), b));
    EXPECT_TRUE(forgetSubmittedRow(data.path(), a)) << "nothing left to forget";

    // A data folder that cannot take the file.
    EXPECT_FALSE(keepSubmittedRow(QDir(data.path()).filePath(QStringLiteral("missing")), a, {2, 1}));
}

// The rows an older version kept in the data folder are the user's after an update: taken
// once into the user's folder, never over rows the user's folder holds already.
TEST(SubmittedRows, RowsKeptInTheDataFolderAreTakenOverOnce)
{
    QTemporaryDir old;
    QTemporaryDir own;
    const QString workbook = QStringLiteral("/home/user/名单.xlsx");
    ASSERT_TRUE(keepSubmittedRow(old.path(), workbook, {4, 3}));

    takeOverSubmittedRows(old.path(), own.path());
    const auto taken = readSubmittedRow(own.path(), workbook);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->row, 4);

    ASSERT_TRUE(keepSubmittedRow(own.path(), workbook, {7, 3}));
    takeOverSubmittedRows(old.path(), own.path());
    EXPECT_EQ(readSubmittedRow(own.path(), workbook)->row, 7) << "the user's own rows stay";
    takeOverSubmittedRows(own.path(), own.path());
    EXPECT_EQ(readSubmittedRow(own.path(), workbook)->row, 7);
}

TEST(SubmittedRows, RowToGoOnFrom)
{
    // Records in rows 2 to 6 (title row 1).
    const struct {
        int kept;
        std::optional<int> goOn;
    } cases[] = {
        {1, std::nullopt},  // above the records
        {2, 3},
        {5, 6},
        {6, std::nullopt},  // the last record was sent
        {9, std::nullopt},  // the sheet has become shorter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        EXPECT_EQ(rowToGoOnFrom(c.kept, 2, 6), c.goOn);
    }
}

} // namespace
} // namespace ffill
