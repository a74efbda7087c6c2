// Radio groups and check boxes.
#include "fill_engine/CheckBoxValue.h"
#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillPlan.h"
#include "fill_engine/PageFillSiteRules.h"
#include "fill_engine/RowElements.h"
#include "page_host/PageLocator.h"

namespace ffill {

namespace {

using namespace pagefill;

const QString kInput = QStringLiteral("INPUT");
const QString kSetChecked = QStringLiteral("setChecked");
const QString kSetMemberChecked = QStringLiteral("setMemberChecked");
const QString kStagVol = QStringLiteral("stag_vol");

QString radioRuleName(RadioRule rule)
{
    switch (rule) {
    case RadioRule::MatchOnly:
        return QStringLiteral("match");
    case RadioRule::FemaleYes:
        return QStringLiteral("femaleYes");
    case RadioRule::MatchOrFirst:
        break;
    }
    return QStringLiteral("matchOrFirst");
}

// The radio group of a row: the INPUT elements whose name (or id) is ColIdent, in the record's
// form (RowElements.h). A row without one (an unnamed radio, keyed by its ordinal) stands for the
// INPUT at that position alone.
QJsonObject radioGroupOf(const PageFillRow& row, const PageFillContext& context)
{
    if (row.ident.isEmpty())
        return Locator::byTag(kInput, indexOf(row.ordinal));
    return radioGroup(row.ident, context.near);
}

// A look-up by id, name or key that finds check boxes alone.
QJsonObject checkBox(const QJsonObject& locator, const PageFillContext& context)
{
    return Locator::ofKind(locator, Locator::kCheckKind, context.near);
}

// The ordinal form of an embedded check-box row: the box of name ColIdent at position
// ColOrdinal (an unnamed box, ColIdent empty, is the INPUT at that position). Site 7
// ticks at most its limit of "stag_vol" boxes a pass; a tick past it writes nothing.
void planOrdinalCheckBox(RowPlan& plan, const PageFillRow& row, const PageFillSiteRules& rules,
                         qint16& stagVolTickCount)
{
    const int n = indexOf(row.ordinal);
    const QJsonObject box = row.ident.isEmpty() ? Locator::byTag(kInput, n) : Locator::byName(row.ident, n);
    if (checkBoxValueTicks(row.value)) {
        if (rules.stagVolTickLimit >= 0 && row.keyType == QLatin1String("input") && row.ident == kStagVol) {
            stagVolTickCount += 1;
            if (stagVolTickCount <= rules.stagVolTickLimit)
                plan.steps = {statement(kSetMemberChecked, {Locator::byKey(kInput, kStagVol), n, true})};
            return;
        }
        plan.steps = {statement(kSetChecked, {box, true})};
        return;
    }
    if (row.ident.isEmpty()) {
        plan.steps = {statement(kSetChecked, {box, false})};
        return;
    }
    // Unticking falls back to the tag list named by the row's key, indexed by ColIdent and
    // then by the ordinal.
    plan.steps = {statement(kSetChecked, {box, false}),
                  statement(kSetMemberChecked, {Locator::byKey(row.keyType, row.ident), n, false})};
    plan.fallBacks = true;
}

} // namespace

// A radio row ticks the member of its group that has the row's value, by the site's rule.
// Where a value must find its place, no other member is ticked in its place (member 0 is the
// fall-back of an empty value alone), and a missing group or a value no member has stops the
// record. Otherwise the site's rule decides alone.
RowPlan planRadioRow(const PageFillContext& context, const PageFillRow& row)
{
    RadioRule rule = RadioRule::MatchOrFirst;
    bool stops = true;
    RowPlan plan;
    plan.document = RowPlan::Document::Top;
    if (!context.external) {
        const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, false);
        rule = rules.radio;
        stops = rules.unmatchedValueStops;
        plan.document = RowPlan::Document::Listed;
    }
    plan.required = stops && !row.value.isEmpty();
    if (plan.required && rule == RadioRule::MatchOrFirst)
        rule = RadioRule::MatchOnly;
    plan.steps = {statement(QStringLiteral("tickRadio"), {radioGroupOf(row, context), row.value, radioRuleName(rule)})};
    return plan;
}

// A check-box row ticks its box when its value does not say no (checkBoxValueTicks), whatever
// its key and browser.
RowPlan planCheckBoxRow(const PageFillContext& context, const PageFillRow& row, qint16& stagVolTickCount)
{
    const bool ticks = checkBoxValueTicks(row.value);
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, context.external);
    RowPlan plan;
    plan.required = !row.value.isEmpty() && rules.unmatchedValueStops;
    plan.document = RowPlan::Document::Top;
    if (context.external) {
        const QJsonObject box = keyedByIdOrName(row.keyType)
                                    ? keyedControl(row.keyType, row.ident, Locator::kCheckKind, context.near)
                                    : Locator::byTag(kInput, indexOf(row.ordinal));
        plan.steps = {statement(kSetChecked, {box, ticks})};
        return plan;
    }
    if (rules.checkBoxAmongSameName) {
        plan.document = RowPlan::Document::Listed;
        plan.steps = {statement(kSetMemberChecked,
                                {checkBox(Locator::byKey(kInput, row.ident), context), indexOf(row.groupOrdinal),
                                 ticks})};
    } else if (keyedByIdOrName(row.keyType)) {
        plan.steps = {statement(kSetChecked, {keyedControl(row.keyType, row.ident, Locator::kCheckKind, context.near),
                                              ticks})};
    } else {
        plan.document = RowPlan::Document::Listed;
        planOrdinalCheckBox(plan, row, rules, stagVolTickCount);
    }
    return plan;
}

RowOutcome FillRadioRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    return fillPlannedRow(context, run, row, planRadioRow(context, row));
}

RowOutcome FillCheckBoxRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    return fillPlannedRow(context, run, row, planCheckBoxRow(context, row, run.StagVolTickCount));
}

} // namespace ffill
