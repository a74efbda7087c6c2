// Radio groups and check boxes.
#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillSiteRules.h"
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

// The radio group of a row: the INPUT elements whose name (or id) is ColIdent. A row without
// one (an unnamed radio, keyed by its ordinal) stands for the INPUT at that position alone.
QJsonObject radioGroupOf(const PageFillRow& row)
{
    if (row.ident.isEmpty())
        return Locator::byTag(kInput, indexOf(row.ordinal));
    return Locator::byKey(kInput, row.ident);
}

// The value rules of check boxes: R1 ticks any value but the empty one, R2 also unticks "否",
// R3 also unticks "0".
bool tickR1(const QString& v) { return !v.isEmpty(); }
bool tickR2(const QString& v) { return tickR1(v) && v != QStringLiteral("否"); }
bool tickR3(const QString& v) { return tickR2(v) && v != QLatin1String("0"); }

// Ticks the member of the row's group that has the row's value, by `rule`. Where `stops`, a
// value that no member has is the record's own data found nowhere: no other member is ticked in
// its place, and the row stops the record (an empty value still ticks member 0 by the
// fall-back); so does a group that is not on the page. Otherwise the site's rule decides alone.
RowOutcome tickRadioGroup(PageFillRun& run, const PageDocument& document, const PageFillRow& row, RadioRule rule,
                          bool stops)
{
    if (stops && !row.value.isEmpty() && rule == RadioRule::MatchOrFirst)
        rule = RadioRule::MatchOnly;
    const JsResult r = call(run, document, QStringLiteral("tickRadio"), {radioGroupOf(row), row.value, radioRuleName(rule)});
    if (!stops)
        return RowOutcome::Done;
    if (!r.ok)
        return placedOrStop(run, row, false);
    return placedOrStop(run, row, r.value.toInt(-1) >= 0, UnplacedValue::Reason::NoMatch);
}

// The ordinal form of an embedded check-box row: the box of name ColIdent at position
// ColOrdinal (an unnamed box, ColIdent empty, is the INPUT at that position), rule R3. False
// when the box is not on the page.
bool writeOrdinalCheckBox(PageFillRun& run, const PageFillRow& row, const PageFillSiteRules& rules,
                          const PageDocument& listed)
{
    const int n = indexOf(row.ordinal);
    const QJsonObject box = row.ident.isEmpty() ? Locator::byTag(kInput, n) : Locator::byName(row.ident, n);
    if (tickR3(row.value)) {
        if (rules.stagVolTickLimit >= 0 && row.keyType == QLatin1String("input") && row.ident == kStagVol) {
            run.StagVolTickCount += 1;
            if (run.StagVolTickCount <= rules.stagVolTickLimit)
                return call(run, listed, kSetMemberChecked, {Locator::byKey(kInput, kStagVol), n, true}).ok;
            return true;
        }
        return call(run, listed, kSetChecked, {box, true}).ok;
    }
    if (row.ident.isEmpty())
        return call(run, listed, kSetChecked, {box, false}).ok;
    // Unticking falls back to the tag list named by the row's key, indexed by ColIdent and
    // then by the ordinal.
    return firstOf(run, listed,
                   {statement(kSetChecked, {box, false}),
                    statement(kSetMemberChecked, {Locator::byKey(row.keyType, row.ident), n, false})})
        .ok;
}

} // namespace

RowOutcome FillRadioRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    if (context.external) {
        RowDocuments documents;
        if (!findExternalWindow(context, run, documents))
            return RowOutcome::WindowLost;
        return tickRadioGroup(run, documents.top, row, RadioRule::MatchOrFirst, true);
    }
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, false);
    return tickRadioGroup(run, embeddedDocuments(context).listed, row, rules.radio, rules.unmatchedValueStops);
}

RowOutcome FillCheckBoxRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    if (context.external) {
        RowDocuments documents;
        if (!findExternalWindow(context, run, documents))
            return RowOutcome::WindowLost;
        QJsonObject box;
        if (row.keyType == QLatin1String("id"))
            box = Locator::byId(row.ident);
        else if (row.keyType == QLatin1String("name"))
            box = Locator::byName(row.ident);
        else
            box = Locator::byTag(kInput, indexOf(row.ordinal));
        return placedOrStop(run, row, call(run, documents.top, kSetChecked, {box, tickR1(row.value)}).ok);
    }

    const RowDocuments documents = embeddedDocuments(context);
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, false);
    bool placed = false;
    if (rules.checkBoxAmongSameName) {
        placed = call(run, documents.listed, kSetMemberChecked,
                      {Locator::byKey(kInput, row.ident), indexOf(row.groupOrdinal), tickR2(row.value)})
                     .ok;
    } else if (row.keyType == QLatin1String("id")) {
        placed = call(run, documents.top, kSetChecked, {Locator::byId(row.ident), tickR2(row.value)}).ok;
    } else if (row.keyType == QLatin1String("name")) {
        placed = call(run, documents.top, kSetChecked, {Locator::byName(row.ident), tickR1(row.value)}).ok;
    } else {
        placed = writeOrdinalCheckBox(run, row, rules, documents.listed);
    }
    return placedOrStop(run, row, placed);
}

} // namespace ffill
