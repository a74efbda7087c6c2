#include "fill_engine/PageFillPlan.h"

#include "fill_engine/PageFillCalls.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

RowPlacement placementOf(const RowPlan& plan, const QList<JsResult>& answers)
{
    if (plan.steps.isEmpty())
        return RowPlacement::Placed;
    const JsResult* deciding = nullptr;
    if (!plan.fallBacks) {
        deciding = answers.isEmpty() ? nullptr : &answers.constFirst();
    } else {
        for (const JsResult& a : answers) {
            if (a.ok) {
                deciding = &a;
                break;
            }
        }
    }
    if (!deciding || !deciding->ok)
        return RowPlacement::FieldMissing;
    // -1: the group or select is there, but none of its members or options has the value.
    if (deciding->value.isDouble() && deciding->value.toDouble() == -1)
        return RowPlacement::NoMatch;
    return RowPlacement::Placed;
}

RowOutcome plannedOutcome(PageFillRun& run, const PageFillRow& row, const RowPlan& plan, RowPlacement placement)
{
    if (placement == RowPlacement::Placed || !plan.required)
        return RowOutcome::Done;
    return pagefill::placedOrStop(run, row, false,
                                  placement == RowPlacement::NoMatch ? UnplacedValue::Reason::NoMatch
                                                                     : UnplacedValue::Reason::FieldMissing);
}

std::optional<RowPlan> planRow(const PageFillContext& context, const PageFillRow& row, qint16& stagVolTickCount)
{
    if (row.kind == KindText)
        return planTextRow(context, row);
    if (row.kind == KindFile)
        return std::nullopt;
    if (row.kind == KindRadio)
        return planRadioRow(context, row);
    if (row.kind == KindCheck)
        return planCheckBoxRow(context, row, stagVolTickCount);
    if (row.kind == KindSelect)
        return planSelectChoice(context, row);
    // The submit row (KindSubmit) and unknown kinds.
    return RowPlan{};
}

RowOutcome fillPlannedRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row, const RowPlan& plan)
{
    pagefill::RowDocuments documents = pagefill::embeddedDocuments(context);
    if (context.external && !pagefill::findExternalWindow(context, run, documents))
        return RowOutcome::WindowLost;
    const PageDocument& document = plan.document == RowPlan::Document::Top ? documents.top : documents.listed;
    return plannedOutcome(run, row, plan, placementOf(plan, pagefill::writeRow(run, document, plan)));
}

} // namespace ffill
