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
//   4. enable the multi-record box when seriesFound, disable it otherwise;
//   5. when recordRepeat: tick the multi-record box.
// The box stays the user's: ticked by the detection, it can be unticked, and an item of a
// numbered series that the detection leaves unticked can be ticked, its range already shown.
struct RecordSeriesOutcome {
    // The item's number lies below the start in the range box: "<number>-<MultiRecordMax>".
    std::optional<QString> adjustedRange;
    // Two or more entries of the item's list belong to the item's numbered series.
    bool seriesFound = false;
    // The page repeats a record: besides the item's series, a field of another name (in any
    // list) carries two or more of the series' numbers (name1/phone1, name2/phone2). One name
    // alone with numbers (pass1/pass2, address1/address2) is no record.
    bool recordRepeat = false;
    // "<lowest>-<highest>" of the series, the lowest capped at 99999999, the highest at least 1.
    QString seriesRange;
    // The highest number of the series in decimal (the range box's tag).
    QString seriesEnd;
};

// itemText: the selected item's text; joinedEntries: the list's joined entry copy; pageEntries:
// the joined entry copies of the lists of fields (all but the submit elements), one after the
// other; rangeText: the current text of the range box; multiRecordMax: the record count read
// from the page.
RecordSeriesOutcome detectRecordSeries(const QString& itemText, const QString& joinedEntries,
                                       const QString& pageEntries, const QString& rangeText, int multiRecordMax);

} // namespace ffill
