// Text fields: the value goes into the INPUT or TEXTAREA the row's key names.
#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillPlan.h"
#include "fill_engine/PageFillSiteRules.h"
#include "fill_engine/PageFillSelectWalk.h"
#include "page_host/PageLocator.h"

namespace ffill {

namespace {

using namespace pagefill;

const QString kSetValue = QStringLiteral("setValue");
const QString kInput = QStringLiteral("INPUT");
const QString kTextarea = QStringLiteral("TEXTAREA");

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

// The INPUT at the key (a tag group: the element whose id or name it is), else the TEXTAREA.
void writeByKey(RowPlan& plan, const PageFillContext& context, const QString& key, const QString& value)
{
    plan.steps = {statement(kSetValue, {textField(Locator::byKey(kInput, key), context), value}),
                  statement(kSetValue, {textField(Locator::byKey(kTextarea, key), context), value})};
    plan.fallBacks = true;
}

// A row keyed by a tag ordinal. The ordinal of a "textarea" row counts TEXTAREA elements, so
// it writes the TEXTAREA at that position; the other ordinal keys write the INPUT at the
// position, else the TEXTAREA at the same position.
void writeByOrdinal(RowPlan& plan, const PageFillRow& row)
{
    const int n = indexOf(row.ordinal);
    if (row.keyType == QLatin1String("textarea")) {
        plan.steps = {statement(kSetValue, {Locator::byTag(kTextarea, n), row.value})};
        return;
    }
    plan.steps = {statement(kSetValue, {Locator::byTag(kInput, n), row.value}),
                  statement(kSetValue, {Locator::byTag(kTextarea, n), row.value})};
    plan.fallBacks = true;
}

} // namespace

RowPlan planTextRow(const PageFillContext& context, const PageFillRow& row)
{
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, context.external);
    RowPlan plan;
    plan.required = !row.value.isEmpty() && rules.unmatchedValueStops;
    if (context.external) {
        // Keys "id" and "name" both take the tag-group form here.
        plan.document = RowPlan::Document::Top;
        if (row.keyType == QLatin1String("input") || row.keyType == QLatin1String("textarea"))
            writeByOrdinal(plan, row);
        else
            writeByKey(plan, context, row.ident, row.value);
        return plan;
    }
    if (row.keyType == QLatin1String("id")) {
        plan.document = RowPlan::Document::Top;
        if (!rules.compactIdTexts) {
            plan.steps = {statement(kSetValue, {textField(Locator::byId(row.ident), context), row.value})};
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
        writeByKey(plan, context, row.ident, row.value);
    else
        writeByOrdinal(plan, row);
    return plan;
}

RowOutcome FillTextRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    return fillPlannedRow(context, run, row, planTextRow(context, row));
}

} // namespace ffill
