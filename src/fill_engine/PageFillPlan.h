#pragma once
// The statements that write a script row into the page, planned as data before they are sent,
// and the row's outcome read back from their answers. A row step writes its row alone from its
// plan; the fill pass plans the rows that need no wait between them ahead and writes them
// together in one page call (FillScriptRows), each row keeping its own answers and outcome.
#include <optional>

#include <QJsonArray>
#include <QList>

#include "fill_engine/PageFill.h"

namespace ffill {

struct RowPlan {
    // The document the statements go to: the top one (look-ups by id and by name) or the listed
    // one (the tag forms); in external mode both are the window's.
    enum class Document { Top, Listed };
    Document document = Document::Listed;
    // [function, args] statements of the page-access library, in order.
    QList<QJsonArray> steps;
    // The steps are fall-backs: they run until one succeeds. Otherwise every step runs and the
    // first one decides whether the row found its place.
    bool fallBacks = false;
    // A value of the record that must find its place: a row that places nothing stops the
    // record, and no row after it is written.
    bool required = false;
    // A select: when its option is not there yet, the row's own step waits for it, once the rows
    // before it are written (the page may be filling the list after an earlier choice).
    bool waitsForOption = false;
};

// How the answers of a row's steps came out.
enum class RowPlacement {
    Placed,        // written; a row without steps has nothing to write
    FieldMissing,  // the deciding step failed: the element is not on the page
    NoMatch,       // the element is there, but no member or option has the value (answer -1)
};

// `answers`: those of the steps that ran, in order (fewer than the steps when fall-backs
// stopped at one that succeeded).
RowPlacement placementOf(const RowPlan& plan, const QList<JsResult>& answers);

// The row's outcome: ValueNotPlaced (noted in run.unplaced) for a required row that placed
// nothing, Done otherwise.
RowOutcome plannedOutcome(PageFillRun& run, const PageFillRow& row, const RowPlan& plan, RowPlacement placement);

// The plans of the row kinds. `context` gives the site, its parameter and the mode; nothing of
// the page is read. A check box may count a site-7 "stag_vol" tick in `stagVolTickCount`.
RowPlan planTextRow(const PageFillContext& context, const PageFillRow& row);
RowPlan planRadioRow(const PageFillContext& context, const PageFillRow& row);
RowPlan planCheckBoxRow(const PageFillContext& context, const PageFillRow& row, qint16& stagVolTickCount);
// A select chosen by its option's text alone (the user's choice with its events, no pause): a
// row keyed by id or name on a site without select rules of its own. nullopt for the others,
// which keep their own step.
std::optional<RowPlan> planSelectChoice(const PageFillContext& context, const PageFillRow& row);

// What the read-back before the click reads of a select row (FieldReadBack.h): the plan of
// planSelectChoice, and for a row keyed by an ordinal on a site without select rules of its own
// the select that its step finds among the elements at the ordinal. nullopt for the selects of
// the sites' own rules.
std::optional<RowPlan> planSelectReadBack(const PageFillContext& context, const PageFillRow& row);

// The plan of a row of any kind; nullopt for the rows that keep their own step: file fields
// (their pauses and the click as the user's) and the selects that planSelectChoice leaves out.
// The submit row and unknown kinds write nothing: an empty plan.
std::optional<RowPlan> planRow(const PageFillContext& context, const PageFillRow& row, qint16& stagVolTickCount);

// Writes the row alone from its plan (the window search first in external mode).
RowOutcome fillPlannedRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row, const RowPlan& plan);

} // namespace ffill
