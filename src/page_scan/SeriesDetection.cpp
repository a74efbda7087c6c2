// Applies the record series detection to the window: the range box, its Tag and the
// multi-record box, in the order the multi-record box's click handler expects. The box is
// ticked only where the page repeats a record, and it stays enabled wherever the item belongs to
// a numbered series, so that the user can untick what the detection ticked or tick it where the
// detection did not.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "page_scan/PageScan.h"
#include "page_scan/RecordSeries.h"

namespace ffill {

void PageScan::DetectRecordSeries(QListWidget* list, const QString& joinedEntries)
{
    // No selected item reads as an empty text, which holds no number.
    const QListWidgetItem* item =
        list && list->currentRow() >= 0 ? list->item(list->currentRow()) : nullptr;
    const QString itemText = item ? item->text() : QString();
    // The fields of the page that a record can hold: every list but the submit elements.
    const QString pageEntries = w.TextEntriesJoined + w.RadioEntriesJoined + w.CheckEntriesJoined
        + w.SelectEntriesJoined + w.FileEntriesJoined;

    const RecordSeriesOutcome outcome =
        detectRecordSeries(itemText, joinedEntries, pageEntries, w.TRange->text(), w.MultiRecordMax);
    if (outcome.adjustedRange)
        Dispatcher::setText(w.TRange, *outcome.adjustedRange);
    Dispatcher::setChecked(w.ChMul, false);
    if (outcome.seriesFound) {
        setTag(w.TRange, outcome.seriesEnd);
        Dispatcher::setText(w.TRange, outcome.seriesRange);
    }
    w.ChMul->setEnabled(outcome.seriesFound);
    if (outcome.recordRepeat)
        Dispatcher::setChecked(w.ChMul, true);
}

} // namespace ffill
