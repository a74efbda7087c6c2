#include <gtest/gtest.h>

#include <climits>

#include "page_scan/ElementEntries.h"

using namespace ffill;

namespace {

struct ReadingCase {
    const char* entry;
    const char* key;
    const char* secondPiece;
    const char* lookupText;
    int ordinal;
};

class EntryReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(EntryReading, TakesEntryApart)
{
    const ReadingCase& c = GetParam();
    const QString entry = QString::fromUtf8(c.entry);
    EXPECT_EQ(entryKey(entry), QString::fromUtf8(c.key));
    EXPECT_EQ(entrySecondPiece(entry), QString::fromUtf8(c.secondPiece));
    EXPECT_EQ(entryLookupText(entry), QString::fromUtf8(c.lookupText));
    EXPECT_EQ(entryOrdinal(entry), c.ordinal);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EntryReading,
    ::testing::Values(
        // Unmarked and marked name entries read the same.
        ReadingCase{"name=user", "name", "user", "user", 0},
        ReadingCase{"name=user=@@", "name", "user", "user", 0},
        // Ordinal entries, marked or not.
        ReadingCase{"order=12", "order", "12", "12", 12},
        ReadingCase{"input=3=@@", "input", "3", "3", 3},
        ReadingCase{"input=x7", "input", "x7", "x7", 0},
        ReadingCase{"input=99999999999", "input", "99999999999", "99999999999", INT_MAX},
        // A select confirmed twice on customised site 3.
        ReadingCase{"id=q=@@@@=@@", "id", "q", "q=@@@@", 0},
        // A value holding "=" is misread as a marked entry.
        ReadingCase{"id=a=b", "id", "a", "a", 0},
        ReadingCase{"loose", "loose", "", "", 0}));

TEST(ConfirmMark, AddTestAndRemove)
{
    const QString entry = QStringLiteral("id=email");
    EXPECT_FALSE(isConfirmed(entry));
    const QString marked = withConfirmMark(entry);
    EXPECT_EQ(marked, QStringLiteral("id=email=@@"));
    EXPECT_TRUE(isConfirmed(marked));
    EXPECT_FALSE(isConfirmedTwice(marked));
    EXPECT_EQ(withoutConfirmMark(marked), entry);

    // Site 3's second confirmation: "@@" and then the row's own mark.
    const QString twice = withConfirmMark(marked + QStringLiteral("@@"));
    EXPECT_EQ(twice, QStringLiteral("id=email=@@@@=@@"));
    EXPECT_TRUE(isConfirmedTwice(twice));
    EXPECT_EQ(withoutConfirmMark(twice), entry);
    EXPECT_EQ(withoutConfirmMark(entry), entry);
}

TEST(JoinedCopy, SplitsByTheLegacyRule)
{
    EXPECT_TRUE(splitEntries(QString()).isEmpty());
    EXPECT_EQ(splitEntries(QStringLiteral("id=a\t")), (QStringList{"id=a", ""}));

    const QStringList entries{"id=a", "input=1", "name=b"};
    const QString joined = joinEntries(entries);
    EXPECT_EQ(joined, QStringLiteral("id=a\tinput=1\tname=b\t"));
    EXPECT_EQ(splitEntries(joined), entries + QStringList{QString()});
    EXPECT_EQ(joinEntries({}), QString());
}

} // namespace
