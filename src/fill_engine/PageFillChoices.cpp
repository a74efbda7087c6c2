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

// The ordinal form of an embedded check-box row: the box of name ColIdent at position
// ColOrdinal (an unnamed box, ColIdent empty, is the INPUT at that position), rule R3.
void writeOrdinalCheckBox(PageFillRun& run, const PageFillRow& row, const PageFillSiteRules& rules,
                          const PageDocument& listed)
{
    const int n = indexOf(row.ordinal);
    const QJsonObject box = row.ident.isEmpty() ? Locator::byTag(kInput, n) : Locator::byName(row.ident, n);
    if (tickR3(row.value)) {
        if (rules.stagVolTickLimit >= 0 && row.keyType == QLatin1String("input") && row.ident == kStagVol) {
            run.StagVolTickCount += 1;
            if (run.StagVolTickCount <= rules.stagVolTickLimit)
                call(run, listed, kSetMemberChecked, {Locator::byKey(kInput, kStagVol), n, true});
            return;
        }
        call(run, listed, kSetChecked, {box, true});
        return;
    }
    if (row.ident.isEmpty()) {
        call(run, listed, kSetChecked, {box, false});
        return;
    }
    // Unticking falls back to the tag list named by the row's key, indexed by ColIdent and
    // then by the ordinal.
    firstOf(run, listed,
            {statement(kSetChecked, {box, false}),
             statement(kSetMemberChecked, {Locator::byKey(row.keyType, row.ident), n, false})});
}

} // namespace

RowOutcome FillRadioRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    if (context.external) {
        RowDocuments documents;
        if (!findExternalWindow(context, run, documents))
            return RowOutcome::WindowLost;
        call(run, documents.top, QStringLiteral("tickRadio"),
             {radioGroupOf(row), row.value, radioRuleName(RadioRule::MatchOrFirst)});
        return RowOutcome::Done;
    }
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, false);
    call(run, embeddedDocuments(context).listed, QStringLiteral("tickRadio"),
         {radioGroupOf(row), row.value, radioRuleName(rules.radio)});
    return RowOutcome::Done;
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
        call(run, documents.top, kSetChecked, {box, tickR1(row.value)});
        return RowOutcome::Done;
    }

    const RowDocuments documents = embeddedDocuments(context);
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, false);
    if (rules.checkBoxAmongSameName) {
        call(run, documents.listed, kSetMemberChecked,
             {Locator::byKey(kInput, row.ident), indexOf(row.groupOrdinal), tickR2(row.value)});
    } else if (row.keyType == QLatin1String("id")) {
        call(run, documents.top, kSetChecked, {Locator::byId(row.ident), tickR2(row.value)});
    } else if (row.keyType == QLatin1String("name")) {
        call(run, documents.top, kSetChecked, {Locator::byName(row.ident), tickR1(row.value)});
    } else {
        writeOrdinalCheckBox(run, row, rules, documents.listed);
    }
    return RowOutcome::Done;
}

} // namespace ffill
