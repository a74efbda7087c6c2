#include <gtest/gtest.h>

#include "page_scan/RecordSeries.h"

using namespace ffill;

namespace {

struct SeriesCase {
    const char* what;
    const char* item;
    const char* joined;
    const char* range;
    int multiRecordMax;
    const char* adjustedRange;  // nullptr: the range box keeps its text before the search
    const char* seriesRange;    // nullptr: no series
    const char* seriesEnd;
    // The entries of the page's other lists, and whether the page repeats a record (the box
    // is ticked).
    const char* otherLists = "";
    bool recordRepeat = false;
};

void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.what; }

class RecordSeries : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(RecordSeries, FindsSeriesAndRange)
{
    const SeriesCase& c = GetParam();
    const QString joined = QString::fromUtf8(c.joined);
    const RecordSeriesOutcome outcome =
        detectRecordSeries(QString::fromUtf8(c.item), joined, joined + QString::fromUtf8(c.otherLists),
                           QString::fromUtf8(c.range), c.multiRecordMax);
    if (c.adjustedRange) {
        ASSERT_TRUE(outcome.adjustedRange.has_value());
        EXPECT_EQ(outcome.adjustedRange->toStdString(), c.adjustedRange);
    } else {
        EXPECT_FALSE(outcome.adjustedRange.has_value());
    }
    EXPECT_EQ(outcome.seriesFound, c.seriesRange != nullptr);
    EXPECT_EQ(outcome.recordRepeat, c.recordRepeat);
    if (c.seriesRange) {
        EXPECT_EQ(outcome.seriesRange.toStdString(), c.seriesRange);
        EXPECT_EQ(outcome.seriesEnd.toStdString(), c.seriesEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSeries,
    ::testing::Values(
        SeriesCase{"five scores", "score3", "id=score1\tid=score2\tid=score3\tid=score4\tid=score5\t", "1-2", 0,
                   nullptr, "1-5", "5"},
        SeriesCase{"names and confirmed entries count", "m2", "name=m1=@@\tname=m2\tinput=4\t", "1-2", 0, nullptr,
                   "1-2", "2"},
        SeriesCase{"no digit in the item", "email", "id=email\tid=email2\t", "3-9", 0, nullptr, nullptr, nullptr},
        SeriesCase{"label item never matches its ordinal entry", "单行文本框3", "input=0\tinput=1\tinput=2\tinput=3\t",
                   "5-9", 0, "3-0", nullptr, nullptr},
        SeriesCase{"the last number counts", "row2_col3", "id=row2_col1\tid=row1_col3\tid=row2_col3\t", "1-2", 0,
                   nullptr, "1-3", "3"},
        SeriesCase{"text after the number", "a1b", "id=a1b\tid=a2b\tid=a3c\t", "1-2", 0, nullptr, "1-2", "2"},
        SeriesCase{"not anchored at the entry's end", "q1", "id=q1\tid=q12x\t", "1-2", 0, nullptr, "1-12", "12"},
        SeriesCase{"a full stop is literal", "p.1", "id=p.1\tid=pX2\t", "1-2", 0, nullptr, nullptr, nullptr},
        SeriesCase{"a parenthesis is literal", "f(1)", "id=f(1)\tid=f(2)\t", "1-2", 0, nullptr, "1-2", "2"},
        SeriesCase{"zero numbers: the end stays at least 1", "x0", "id=x0\tid=x00\t", "0-1", 0, nullptr, "0-1", "1"},
        SeriesCase{"the start never goes above 99999999", "n100000000", "id=n100000000\tid=n100000005\t", "1-2", 0,
                   nullptr, "99999999-100000005", "100000005"},
        SeriesCase{"item above the start leaves the range", "amount7", "id=amount7\t", "1-2", 0, nullptr, nullptr,
                   nullptr},
        SeriesCase{"item below the start moves the range", "amount7", "id=amount7\t", "10-20", 0, "7-0", nullptr,
                   nullptr},
        SeriesCase{"moved range ends at the record count", "amount7", "id=amount7\tid=amount9\t", "10-20", 25, "7-25",
                   "7-9", "9"},
        SeriesCase{"letter case counts", "Score1", "id=Score1\tid=score2\t", "1-2", 0, nullptr, nullptr, nullptr},
        SeriesCase{"digit runs beyond 64 bits saturate", "v1", "id=v1\tid=v99999999999999999999999\t", "1-2", 0,
                   nullptr, "1-9223372036854775807", "9223372036854775807"}));

// Whether the numbered series is a series of records: another field of the page carries two or
// more of its numbers. The range is found either way, for the user who ticks the box.
INSTANTIATE_TEST_SUITE_P(
    RecordRepeat, RecordSeries,
    ::testing::Values(
        SeriesCase{"name and phone repeat a record", "name2", "id=name1\tid=phone1\tid=name2\tid=phone2\t", "1-2", 0,
                   nullptr, "1-2", "2", "", true},
        SeriesCase{"a password and its repetition", "pass1", "id=user_login\tid=pass1\tid=pass2\tid=email\t", "1-2",
                   0, nullptr, "1-2", "2", "", false},
        SeriesCase{"address lines", "address2", "name=address1\tname=address2\tname=city\t", "1-2", 0, nullptr, "1-2",
                   "2", "name=zip\t", false},
        SeriesCase{"one score field per row is no record by itself", "score3",
                   "id=score1\tid=score2\tid=score3\tid=score4\tid=score5\t", "1-2", 0, nullptr, "1-5", "5"},
        SeriesCase{"the record's other fields in other lists", "t1_city2", "id=t1_city1\tid=t1_city2\tid=t1_city3\t",
                   "1-2", 0, nullptr, "1-3", "3", "name=sex1\tname=sex2\tname=sex3\tid=agree1\t", true},
        SeriesCase{"confirmed entries of the other field count", "name1", "id=name1\tid=name2\t", "1-2", 0, nullptr,
                   "1-2", "2", "name=phone1=@@\tname=phone2=@@\t", true},
        SeriesCase{"another field with one number of the series", "score2", "id=score1\tid=score2\tid=score3\t",
                   "1-2", 0, nullptr, "1-3", "3", "id=name1\tid=total9\tid=total10\t", false},
        SeriesCase{"ordinal entries carry no name", "a2", "id=a1\tid=a2\t", "1-2", 0, nullptr, "1-2", "2",
                   "input=1\tinput=2\t", false},
        SeriesCase{"text after the number tells the fields apart", "q1_a", "id=q1_a\tid=q2_a\tid=q1_b\tid=q2_b\t",
                   "1-2", 0, nullptr, "1-2", "2", "", true},
        SeriesCase{"no series: nothing to repeat", "tel1", "id=tel1\tid=name1\t", "1-2", 0, nullptr, nullptr, nullptr,
                   "", false}));

} // namespace
