// The rows of a record written together: a page call is a round trip into the page (1 to 2 ms
// each), most of a record's row time when every row made its own.
#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillPlan.h"

namespace ffill {

namespace {

using namespace pagefill;

// The rows from `first` on that go into one call: planned rows, all in one document. Each
// plan's site-7 tick count after it, which the run takes over once the row was written.
struct SharedCall {
    QList<RowPlan> plans;
    QList<qint16> ticksAfter;
    bool writesAnything = false;
};

SharedCall rowsWrittenTogether(const PageFillContext& context, const PageFillRun& run, const QList<PageFillRow>& rows,
                               qsizetype first, bool oneDocument)
{
    SharedCall shared;
    qint16 ticks = run.StagVolTickCount;
    for (qsizetype i = first; i < rows.size(); ++i) {
        std::optional<RowPlan> plan = planRow(context, rows.at(i), ticks);
        if (!plan || (!oneDocument && !shared.plans.isEmpty() && plan->document != shared.plans.first().document))
            break;
        shared.writesAnything = shared.writesAnything || !plan->steps.isEmpty();
        shared.plans.append(*plan);
        shared.ticksAfter.append(ticks);
    }
    return shared;
}

bool sameDocument(const RowDocuments& documents)
{
    return documents.top.browser() == documents.listed.browser() && documents.top.frame() == documents.listed.frame();
}

} // namespace

RowOutcome FillScriptRows(PageFillContext& context, PageFillRun& run, const QList<PageFillRow>& rows,
                          const RowReached& reached)
{
    qsizetype next = 0;
    while (next < rows.size()) {
        if (!reached(next))
            return RowOutcome::Done;
        // In external mode the window is searched once for the rows of a call.
        RowDocuments documents = embeddedDocuments(context);
        const SharedCall shared =
            rowsWrittenTogether(context, run, rows, next, context.external || sameDocument(documents));
        QList<QList<JsResult>> answers;
        if (shared.writesAnything) {
            if (context.external && !findExternalWindow(context, run, documents))
                return RowOutcome::WindowLost;
            const RowPlan::Document document = shared.plans.constFirst().document;
            answers = writeRows(run, document == RowPlan::Document::Top ? documents.top : documents.listed, shared.plans);
        } else {
            // Rows that write nothing need no call.
            answers = QList<QList<JsResult>>(shared.plans.size());
        }
        // A row that keeps its own step, or a call that failed as a whole (the page went away
        // or never answered): the row is written on its own, as its step writes it.
        if (answers.isEmpty()) {
            const RowOutcome outcome = FillScriptRow(context, run, rows.at(next));
            if (outcome != RowOutcome::Done)
                return outcome;
            yieldOnce();
            ++next;
            continue;
        }
        for (qsizetype k = 0; k < answers.size(); ++k) {
            if (k > 0 && !reached(next + k))
                return RowOutcome::Done;
            const PageFillRow& row = rows.at(next + k);
            const RowPlan& plan = shared.plans.at(k);
            run.StagVolTickCount = shared.ticksAfter.at(k);
            const RowPlacement placement = placementOf(plan, answers.at(k));
            // The select's option may still be on its way: its own step waits for it.
            const RowOutcome outcome = placement == RowPlacement::NoMatch && plan.waitsForOption && plan.required
                                           ? FillSelectRow(context, run, row)
                                           : plannedOutcome(run, row, plan, placement);
            if (outcome != RowOutcome::Done)
                return outcome;
            yieldOnce();
        }
        next += answers.size();
    }
    return RowOutcome::Done;
}

} // namespace ffill
