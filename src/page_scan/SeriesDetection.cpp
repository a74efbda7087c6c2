// Applies the record series detection to the window: the range box, its Tag and the
// multi-record box, in the order the multi-record box's click handler expects.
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

    const RecordSeriesOutcome outcome =
        detectRecordSeries(itemText, joinedEntries, w.TRange->text(), w.MultiRecordMax);
    if (outcome.adjustedRange)
        Dispatcher::setText(w.TRange, *outcome.adjustedRange);
    Dispatcher::setChecked(w.ChMul, false);
    if (outcome.seriesFound) {
        setTag(w.TRange, outcome.seriesEnd);
        Dispatcher::setText(w.TRange, outcome.seriesRange);
    }
    w.ChMul->setEnabled(false);
    if (outcome.seriesFound)
        Dispatcher::setChecked(w.ChMul, true);
}

} // namespace ffill
