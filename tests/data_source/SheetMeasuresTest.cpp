// Measures of the data sheet from its used range, as plain numbers.
#include "data_source/SheetMeasures.h"

#include <gtest/gtest.h>

namespace ffill {
namespace {

struct MeasureCase {
    UsedRange range;
    bool hasTitleRow;
    int nextRecordRow;
    int lastUsedRow;
    int lastUsedColumn;
    int recordCount;
    bool empty;
};

TEST(SheetMeasures, FollowTheUsedRangeAndTheTitleRow)
{
    const MeasureCase cases[] = {
        // Used range starting at row 3 over 10 rows: the title row is row 3.
        {{3, 10, 1, 4}, true, 4, 12, 4, 9, false},
        {{3, 10, 1, 4}, false, 3, 12, 4, 10, false},
        // Used range not starting at column A: the last used column is absolute.
        {{1, 5, 3, 4}, true, 2, 5, 6, 4, false},
        // Two used rows: one record with a title row counts as empty, two without do not.
        {{1, 2, 1, 1}, true, 2, 2, 1, 1, true},
        {{1, 2, 1, 1}, false, 1, 2, 1, 2, false},
        {{1, 3, 1, 1}, true, 2, 3, 1, 2, false},
        // An empty sheet's used range is cell A1 alone.
        {{1, 1, 1, 1}, false, 1, 1, 1, 1, true},
        {{1, 1, 1, 1}, true, 2, 1, 1, 0, true},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.range.firstRow << "+" << c.range.rowCount
                                        << " title " << c.hasTitleRow);
        const int next = nextRecordRowOf(c.range, c.hasTitleRow);
        const int last = lastUsedRowOf(c.range);
        EXPECT_EQ(next, c.nextRecordRow);
        EXPECT_EQ(usedRowCountOf(c.range), c.range.rowCount);
        EXPECT_EQ(last, c.lastUsedRow);
        EXPECT_EQ(lastUsedColumnOf(c.range), c.lastUsedColumn);
        EXPECT_EQ(statusColumnOf(lastUsedColumnOf(c.range)), c.lastUsedColumn + 1);
        EXPECT_EQ(recordCountOf(next, last), c.recordCount);
        EXPECT_EQ(isEmptySource(c.range.rowCount, c.hasTitleRow), c.empty);
    }
}

} // namespace
} // namespace ffill
