#include "fill_engine/FieldReadBack.h"

#include <optional>

#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillPlan.h"
#include "fill_engine/TextHeld.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

namespace {

using namespace pagefill;

struct ReadRow {
    PageFillRow row;
    RowPlan plan;
};

struct Held {
    bool found = false;
    bool held = false;
    QString shown;
    // What a post of the field would carry, for the check of the record's request (SentFields.h);
    // an empty field name where it is not checked.
    FieldWritten written;
};

// What a text step wrote: its value argument.
QString textWritten(const QJsonArray& step)
{
    return step.at(1).toArray().at(1).toString();
}

// The rows that are read back, each with the plan that wrote it: its statements name the
// element and what it was given.
QList<ReadRow> rowsReadBack(const PageFillContext& context, const QList<PageFillRow>& rows)
{
    QList<ReadRow> out;
    qint16 ticks = 0;
    for (const PageFillRow& row : rows) {
        std::optional<RowPlan> plan = row.kind == KindSelect ? planSelectReadBack(context, row)
                                                             : planRow(context, row, ticks);
        if (plan && plan->required && !plan->steps.isEmpty())
            out.append({row, *plan});
    }
    return out;
}

// The answers of the rows of `at` read back in one call of the library's readBack; a call that
// failed as a whole reads as found and held, so that nothing is written again on the strength
// of a page that did not answer.
void readBackIn(PageFillRun& run, const PageDocument& document, const QList<ReadRow>& rows,
                const QList<qsizetype>& at, QList<Held>& out)
{
    if (at.isEmpty())
        return;
    QJsonArray list;
    for (const qsizetype i : at) {
        QJsonArray steps;
        for (const QJsonArray& s : rows.at(i).plan.steps)
            steps.append(s);
        list.append(QJsonObject{{QStringLiteral("steps"), steps},
                                {QStringLiteral("fallBacks"), rows.at(i).plan.fallBacks}});
    }
    QJsonArray args;
    args.append(list);  // (braces around a single QJsonArray would copy it, not wrap it)
    const JsResult r = call(run, document, QStringLiteral("readBack"), args);
    const QJsonArray answers = r.value.toArray();
    for (qsizetype k = 0; k < at.size(); ++k) {
        const QJsonObject a = answers.at(k).toObject();
        const ReadRow& read = rows.at(at.at(k));
        Held& h = out[at.at(k)];
        h = Held{};
        h.found = !r.ok || a.value(QStringLiteral("found")).toBool();
        h.held = !r.ok || a.value(QStringLiteral("held")).toBool();
        h.shown = a.value(QStringLiteral("shown")).toString();
        if (!r.ok || !h.found)
            continue;
        const QJsonArray step = read.plan.steps.value(a.value(QStringLiteral("step")).toInt());
        h.written.field = a.value(QStringLiteral("field")).toString();
        if (a.value(QStringLiteral("held")).isNull()) {
            // A text: the library leaves its judgement to the rules of TextHeld.h.
            h.written.value = textWritten(step);
            h.written.postable = {h.written.value};
            h.held = textHolds(h.shown, h.written.value);
        } else {
            h.written.value = read.row.value;
            for (const QJsonValue& v : a.value(QStringLiteral("postable")).toArray())
                h.written.postable.append(v.toString());
        }
    }
}

// The rows read back: one call, or one per document where the rows lie in two.
QList<Held> readBack(PageFillRun& run, const RowDocuments& documents, const QList<ReadRow>& rows)
{
    const bool oneDocument = documents.top.browser() == documents.listed.browser() &&
                             documents.top.frame() == documents.listed.frame();
    QList<qsizetype> top;
    QList<qsizetype> listed;
    for (qsizetype i = 0; i < rows.size(); ++i)
        (oneDocument || rows.at(i).plan.document == RowPlan::Document::Top ? top : listed).append(i);
    QList<Held> out(rows.size());
    readBackIn(run, documents.top, rows, top, out);
    readBackIn(run, documents.listed, rows, listed, out);
    return out;
}

// The documents of the rows now: in external mode those of the window the rows found.
RowDocuments documentsNow(const PageFillContext& context)
{
    if (!context.external)
        return embeddedDocuments(context);
    return {context.document.inBrowser(context.browser), context.document.inBrowser(context.browser)};
}

// A field that holds the record's value, for the check of what the click sent.
void noteWritten(PageFillRun& run, const Held& held)
{
    if (!held.written.field.isEmpty())
        run.fieldsWritten.append(held.written);
}

RowOutcome stopOn(PageFillRun& run, const ReadRow& read, const Held& held)
{
    UnplacedValue::Reason reason = UnplacedValue::Reason::ValueChanged;
    if (!held.found)
        reason = UnplacedValue::Reason::FieldMissing;
    else if (read.row.kind == KindSelect)
        reason = UnplacedValue::Reason::ChoiceLost;
    placedOrStop(run, read.row, false, reason);
    run.unplaced.shown = held.shown;
    return RowOutcome::ValueNotPlaced;
}

} // namespace

RowOutcome KeepRecordOnPage(PageFillContext& context, PageFillRun& run, const QList<PageFillRow>& rows)
{
    run.fieldsWritten.clear();
    QList<ReadRow> read = rowsReadBack(context, rows);
    if (read.isEmpty())
        return RowOutcome::Done;
    RowDocuments documents = embeddedDocuments(context);
    if (context.external && !findExternalWindow(context, run, documents))
        return RowOutcome::WindowLost;
    QList<Held> held = readBack(run, documents, read);
    QList<ReadRow> lost;
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (!held.at(i).held)
            lost.append(read.at(i));
        else
            noteWritten(run, held.at(i));
    }
    if (lost.isEmpty())
        return RowOutcome::Done;

    // Written again once the page has settled, as the fill writes them.
    readyWait(run, context.browser, kSelectReadyWaitSeconds);
    QList<PageFillRow> again;
    for (const ReadRow& r : lost)
        again.append(r.row);
    const RowOutcome rewritten = FillScriptRows(context, run, again, [](qsizetype) { return true; });
    if (rewritten != RowOutcome::Done)
        return rewritten;
    yieldOnce();
    readyWait(run, context.browser, kSelectReadyWaitSeconds);
    held = readBack(run, documentsNow(context), lost);
    for (qsizetype i = 0; i < lost.size(); ++i) {
        if (!held.at(i).held)
            return stopOn(run, lost.at(i), held.at(i));
        noteWritten(run, held.at(i));
    }
    return RowOutcome::Done;
}

} // namespace ffill
