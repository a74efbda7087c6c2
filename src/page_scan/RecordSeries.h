#pragma once
// Recognises a numbered series (score1, score2, ...) around the selected item of an element list
// and works out the record range that the multi-record box and the range box must show.
#include <optional>

#include <QString>

namespace ffill {

// What the window must set after a detection. Apply in this order, so that the click handler of
// the multi-record box runs as the form expects:
//   1. when adjustedRange is set, put it into the range box;
//   2. untick the multi-record box (always);
//   3. when seriesFound: set the range box's tag to seriesEnd and its text to seriesRange;
//   4. disable the multi-record box (always);
//   5. when seriesFound: tick the multi-record box.
struct RecordSeriesOutcome {
    // The item's number lies below the start in the range box: "<number>-<MultiRecordMax>".
    std::optional<QString> adjustedRange;
    // Two or more entries of the list belong to the item's series.
    bool seriesFound = false;
    // "<lowest>-<highest>" of the series, the lowest capped at 99999999, the highest at least 1.
    QString seriesRange;
    // The highest number of the series in decimal (the range box's tag).
    QString seriesEnd;
};

// itemText: the selected item's text; joinedEntries: the list's joined entry copy; rangeText:
// the current text of the range box; multiRecordMax: the record count read from the page.
RecordSeriesOutcome detectRecordSeries(const QString& itemText, const QString& joinedEntries,
                                       const QString& rangeText, int multiRecordMax);

} // namespace ffill
