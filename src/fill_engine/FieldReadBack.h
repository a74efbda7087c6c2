#pragma once
// Before the submit click, the form holds the record: every field that the fill wrote a value
// of the record into is read back, all of them in one page call, against the statement that
// wrote it (text by its value as the post would carry it, a select by its chosen option, a
// radio group and a check box by their state; TextHeld.h says which rewritings of a text by
// the page's own formatting still hold). A field the page changed after the fill (a
// framework's render, a handler that cleared a dependent field, a filter that took a
// character out) is written again once, after the page has settled; when it still does not
// hold, the record stops: ValueNotPlaced, with run.unplaced naming the field, the value and
// what the field shows instead. When every field holds, run.fieldsWritten names them with what
// a post of each may carry, for the check of what the click sent (SentFields.h).
//
// Rows whose value may stay unplaced (an empty value, a site whose own rules decide) and the
// selects that the sites' own select rules write are not read back; neither are file fields.
#include <QList>

#include "fill_engine/PageFill.h"

namespace ffill {

RowOutcome KeepRecordOnPage(PageFillContext& context, PageFillRun& run, const QList<PageFillRow>& rows);

} // namespace ffill
