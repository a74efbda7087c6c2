// Text fields: the value goes into the INPUT or TEXTAREA the row's key names.
#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillPlan.h"
#include "fill_engine/PageFillSiteRules.h"
#include "fill_engine/PageFillSelectWalk.h"
#include "fill_engine/RowElements.h"
#include "page_host/PageLocator.h"

namespace ffill {

namespace {

using namespace pagefill;

const QString kSetValue = QStringLiteral("setValue");

// A look-up by id or key that finds text fields alone.
QJsonObject textField(const QJsonObject& locator, const PageFillContext& context)
{
    return Locator::ofKind(locator, Locator::kTextKind, context.near);
}

// Site 7's sign-up fields whose confirmation field "<id>_repeat" must hold the same text.
bool hasRepeatField(const QString& id)
{
    return id == QLatin1String("login_name") || id == QLatin1String("login_pass") ||
           id == QLatin1String("login_email");
}

// The text field of a row keyed by id or name, as the element test finds it too (RowElements.h):
// each of its look-ups in turn until one takes the value.
void writeByKey(RowPlan& plan, const PageFillContext& context, const PageFillRow& row)
{
    for (const QJsonObject& field : keyedTextField(row.keyType, row.ident, context.near, context.external))
        plan.steps.append(statement(kSetValue, {field, row.value}));
    plan.fallBacks = plan.steps.size() > 1;
}

// A row keyed by a tag ordinal (RowElements.h): each of its look-ups in turn until one takes
// the value.
void writeByOrdinal(RowPlan& plan, const PageFillRow& row)
{
    for (const QJsonObject& field : ordinalTextField(row.keyType, indexOf(row.ordinal)))
        plan.steps.append(statement(kSetValue, {field, row.value}));
    plan.fallBacks = plan.steps.size() > 1;
}

} // namespace

RowPlan planTextRow(const PageFillContext& context, const PageFillRow& row)
{
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, context.external);
    RowPlan plan;
    plan.required = !row.value.isEmpty() && rules.unmatchedValueStops;
    if (context.external) {
        // Keys "id" and "name" both take the look-up by key here.
        plan.document = RowPlan::Document::Top;
        if (row.keyType == QLatin1String("input") || row.keyType == QLatin1String("textarea"))
            writeByOrdinal(plan, row);
        else
            writeByKey(plan, context, row);
        return plan;
    }
    if (row.keyType == QLatin1String("id")) {
        plan.document = RowPlan::Document::Top;
        if (!rules.compactIdTexts) {
            writeByKey(plan, context, row);
            return plan;
        }
        // The field and its confirmation field get the same text, without blanks; the field
        // itself decides whether the row found its place.
        const QString compact = withoutBlanks(row.value);
        plan.steps = {statement(kSetValue, {textField(Locator::byId(row.ident), context), compact})};
        if (hasRepeatField(row.ident))
            plan.steps.append(statement(
                kSetValue, {textField(Locator::byId(row.ident + QStringLiteral("_repeat")), context), compact}));
        return plan;
    }
    if (row.keyType == QLatin1String("name"))
        writeByKey(plan, context, row);
    else
        writeByOrdinal(plan, row);
    return plan;
}

RowOutcome FillTextRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    return fillPlannedRow(context, run, row, planTextRow(context, row));
}

} // namespace ffill
