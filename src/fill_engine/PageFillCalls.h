#pragma once
// The page calls of the fill steps. Every call is timed into the run's page-call clock, so
// the benchmark can tell page time from the program's own.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillPlan.h"

namespace ffill::pagefill {

// The documents of one row: `top` for the look-ups by id and by name, `listed` for the tag
// forms. Both are the document the element lists describe (the frame that holds the form, when
// it lies in one); `top` is reached through the browser of the row, in external mode the
// window found for it.
struct RowDocuments {
    PageDocument top;
    PageDocument listed;
};

// The documents of a row in the embedded browser.
RowDocuments embeddedDocuments(const PageFillContext& context);

// Runs the external-window search of a row step. On success the window found becomes the
// context's browser and `documents` its document in the listed frame; false: no window was found.
bool findExternalWindow(PageFillContext& context, PageFillRun& run, RowDocuments& documents);

// One library function.
JsResult call(PageFillRun& run, const PageDocument& document, const QString& function, const QJsonArray& args);

// One statement of a batch: [function, args].
QJsonArray statement(const QString& function, const QJsonArray& args);

// Every statement runs, each its own attempt; the answers in order (a failed call gives as
// many failed answers).
QList<JsResult> batch(PageFillRun& run, const PageDocument& document, const QList<QJsonArray>& statements);

// The statements run until one succeeds; `index` (optional) gets its position, -1 when none did.
JsResult firstOf(PageFillRun& run, const PageDocument& document, const QList<QJsonArray>& statements,
                 int* index = nullptr);

// One planned row alone, in as few calls as its steps allow: none without steps, one otherwise
// (a call, firstOf or batch). The answers of the steps that ran, as `rows` gives them.
QList<JsResult> writeRow(PageFillRun& run, const PageDocument& document, const RowPlan& plan);

// Planned rows in one call (the library's `rows`): the answers of each row that ran, in order;
// the rows after a required row that placed nothing did not run. Empty when the call itself
// failed (no row can be told to have run).
QList<QList<JsResult>> writeRows(PageFillRun& run, const PageDocument& document, const QList<RowPlan>& plans);

// A click as the user's own on the element of `document` (file fields open their chooser).
ClickOutcome trustedClick(PageFillRun& run, const PageDocument& document, const QJsonObject& locator);

// The ready wait: until the browser is idle and complete, at most `limitSeconds`.
bool readyWait(PageFillRun& run, PageBrowser* browser, double limitSeconds);

// The outcome of a row whose write took (`placed`) or not: a value that is not empty and found
// no place ends the row with ValueNotPlaced, noted in run.unplaced.
RowOutcome placedOrStop(PageFillRun& run, const PageFillRow& row, bool placed,
                        UnplacedValue::Reason reason = UnplacedValue::Reason::FieldMissing);

// Yields once to the event loop.
void yieldOnce();

// A cell read as an index: the number its text begins with, rounded to the nearest whole
// number (halves to even); -1 (no element) when negative or too large.
int indexOf(const QString& cell);

} // namespace ffill::pagefill
