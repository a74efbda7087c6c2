// Selects: the option walk chooses by the option texts; each choice is written as the user's
// own choice is made (the value, then input and change events, so that the select's onchange
// handler and every listener the page added run), with the site's further events and waits.
// A select that an earlier choice repopulates is given a bounded time to get the option that
// has the record's value.
#include <QJsonArray>
#include <QTime>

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

const QString kGetOptions = QStringLiteral("getOptions");
const QString kSetValue = QStringLiteral("setValue");
// A change event as the user's choice raises it: the onchange handler and every listener run.
const QString kFireChange = QStringLiteral("fireChange");
const QString kSelectTag = QStringLiteral("select");
// How often a select row that waits for its option reads the options again.
constexpr double kOptionPollSeconds = 0.1;

struct Option {
    QString text;
    QString value;
    bool selected = false;
};

QList<Option> optionsOf(const JsResult& r)
{
    QList<Option> options;
    if (!r.ok)
        return options;
    for (const QJsonValue& item : r.value.toArray()) {
        const QJsonObject o = item.toObject();
        options.append({o.value(QStringLiteral("text")).toString(), o.value(QStringLiteral("value")).toString(),
                        o.value(QStringLiteral("selected")).toBool()});
    }
    return options;
}

// The select of a row keyed by id or name: selects alone, as the element test finds it too
// (RowElements.h). A row of site 3 read through the tag list goes by name.
QJsonObject selectOfRow(const PageFillRow& row, const QJsonArray& near)
{
    const QString keyType = row.keyType == QLatin1String("id") ? row.keyType : QStringLiteral("name");
    return keyedControl(keyType, row.ident, Locator::kSelectKind, near);
}

// The candidates of an ordinal select row: the first element at the ordinal, among INPUT,
// "Textarea" and "select" in that order, that has an option list.
QList<QJsonObject> ordinalCandidates(int n)
{
    return {Locator::byTag(QStringLiteral("INPUT"), n), Locator::byTag(QStringLiteral("Textarea"), n),
            Locator::byTag(kSelectTag, n)};
}

// The select of an embedded row and the texts and values of its options. On site 3 the
// options are also read through the document's tag list ("select" elements whose id or
// name is ColIdent): its count stands in when the select has none, its texts where the
// select's are empty.
class SelectOnPage {
public:
    SelectOnPage(const RowDocuments& documents, PageFillRun& run, const PageFillRow& row,
                 const PageFillSiteRules& rules, const QJsonArray& near)
        : run_(run), rules_(rules), documents_(documents),
          tagList_(Locator::byKey(kSelectTag, row.ident))
    {
        if (rules_.selectOptionsByTagList || row.keyType == QLatin1String("id") ||
            row.keyType == QLatin1String("name")) {
            document_ = documents_.top;
            select_ = selectOfRow(row, near);
            readOptions();
            return;
        }
        // Ordinal keys: the element that the count found is the one read and written.
        const QList<QJsonObject> candidates = ordinalCandidates(indexOf(row.ordinal));
        QList<QJsonArray> statements;
        for (const QJsonObject& c : candidates)
            statements.append(statement(kGetOptions, {c}));
        int found = -1;
        const JsResult r = firstOf(run_, documents_.listed, statements, &found);
        if (found < 0)
            return;
        document_ = documents_.listed;
        select_ = candidates.at(found);
        options_ = optionsOf(r);
        count_ = int(options_.size());
        found_ = true;
    }

    // The select (or on site 3 its tag-list namesake) is on the page.
    bool found() const { return found_; }
    int count() const { return count_; }
    const PageDocument& document() const { return document_; }
    const QJsonObject& select() const { return select_; }
    const QJsonObject& tagList() const { return tagList_; }

    // The option texts as they are (the tag list's where the select's are empty).
    QStringList texts() const
    {
        QStringList out;
        for (int k = 0; k < count_; ++k)
            out.append(at(k).text);
        return out;
    }

    Option at(int k) const
    {
        Option o = k < options_.size() ? options_.at(k) : Option{};
        if (o.text.isEmpty() && rules_.selectOptionsByTagList && k < tagListOptions_.size())
            o = tagListOptions_.at(k);
        return o;
    }

    // After a change event the option texts are read again, and so is the count while the
    // row waits for its option.
    void readOptions()
    {
        if (select_.isEmpty())
            return;
        if (rules_.selectOptionsByTagList) {
            const QList<JsResult> r = batch(run_, document_, {statement(kGetOptions, {select_}),
                                                              statement(kGetOptions, {tagList_})});
            options_ = optionsOf(r.at(0));
            tagListOptions_ = optionsOf(r.at(1));
            found_ = r.at(0).ok || r.at(1).ok;
        } else {
            const JsResult r = call(run_, document_, kGetOptions, {select_});
            options_ = optionsOf(r);
            found_ = r.ok;
        }
        count_ = int(options_.size());
        if (count_ == 0 && rules_.selectOptionsByTagList) {
            if (sameDocument()) {
                count_ = int(tagListOptions_.size());
            } else {
                const JsResult byTagList = call(run_, documents_.listed, kGetOptions, {tagList_});
                count_ = int(optionsOf(byTagList).size());
                found_ = found_ || byTagList.ok;
            }
        }
    }

private:
    bool sameDocument() const
    {
        return documents_.listed.browser() == documents_.top.browser() &&
               documents_.listed.frame() == documents_.top.frame();
    }

    PageFillRun& run_;
    const PageFillSiteRules& rules_;
    RowDocuments documents_;
    PageDocument document_;
    QJsonObject select_;
    QJsonObject tagList_;
    QList<Option> options_;
    QList<Option> tagListOptions_;
    int count_ = 0;
    bool found_ = false;
};

// Milliseconds until the wall clock reaches its next whole second.
int msUntilNextSecond()
{
    return 1000 - QTime::currentTime().msec();
}

// Writes option k; answers whether a change event went to the page (the options may differ now).
bool writeChoice(const PageFillContext& context, PageFillRun& run, const PageFillRow& row,
                 const PageFillSiteRules& rules, const SelectOnPage& select, int k, const Option& option)
{
    const PageDocument& document = select.document();
    if (rules.selectWrite == SelectWrite::Site3Events) {
        const QJsonObject tagList = select.tagList();
        batch(run, document,
              {statement(kSetValue, {select.select(), option.value}),
               statement(kFireChange, {select.select()}),
               statement(kSetValue, {tagList, option.value}),
               // An expando in this engine; tried as the site's old script did, result ignored.
               statement(QStringLiteral("setProperty"), {tagList, QStringLiteral("text"), option.text}),
               statement(kFireChange, {tagList}),
               statement(QStringLiteral("setOptionSelected"), {Locator::byId(row.ident), k}),
               statement(QStringLiteral("setOptionSelected"), {Locator::byName(row.ident), k})});
        run.pause(0.5);
        readyWait(run, context.browser, kSelectReadyWaitSeconds);
        if (kSelectCascadeIds.contains(row.ident.toLower()))
            run.pause(msUntilNextSecond() / 1000.0);
        return true;
    }
    if (rules.selectWrite == SelectWrite::ChangeEventById && row.keyType == QLatin1String("id")) {
        batch(run, document,
              {statement(kSetValue, {select.select(), option.value}), statement(kFireChange, {select.select()})});
        run.pause(0.5);
        readyWait(run, context.browser, kSelectReadyWaitSeconds);
        return true;
    }
    // The user's choice, of the option at its place: the page's handlers may have filled other
    // selects.
    call(run, document, QStringLiteral("chooseOptionAt"), {select.select(), k, option.value});
    return true;
}

} // namespace

namespace {

// A select chosen by its option's text alone: on a site without select rules of its own.
bool choiceByTextAlone(const PageFillSiteRules& rules)
{
    return rules.selectWrite == SelectWrite::UserChoice && !rules.selectWalk.walkOn &&
           !rules.selectWalk.volunteerWords && !rules.selectOptionsByTagList;
}

RowPlan choicePlan(const PageFillSiteRules& rules, const PageFillRow& row, const QList<QJsonObject>& selects)
{
    // The page chooses the first option whose text is the value, as the walk below does.
    RowPlan plan;
    for (const QJsonObject& select : selects)
        plan.steps.append(statement(QStringLiteral("chooseOption"), {select, row.value, rules.selectWalk.blankFree}));
    plan.fallBacks = selects.size() > 1;
    plan.required = !row.value.isEmpty() && rules.unmatchedValueStops;
    plan.waitsForOption = true;
    return plan;
}

} // namespace

std::optional<RowPlan> planSelectChoice(const PageFillContext& context, const PageFillRow& row)
{
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, context.external);
    if (!choiceByTextAlone(rules))
        return std::nullopt;
    if (row.keyType != QLatin1String("id") && row.keyType != QLatin1String("name"))
        return std::nullopt;
    RowPlan plan = choicePlan(rules, row, {selectOfRow(row, context.near)});
    plan.document = RowPlan::Document::Top;
    return plan;
}

std::optional<RowPlan> planSelectReadBack(const PageFillContext& context, const PageFillRow& row)
{
    if (std::optional<RowPlan> plan = planSelectChoice(context, row))
        return plan;
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, context.external);
    if (!choiceByTextAlone(rules) || row.keyType == QLatin1String("id") || row.keyType == QLatin1String("name"))
        return std::nullopt;
    // The first of the elements at the ordinal that has options, as the row's step finds it.
    RowPlan plan = choicePlan(rules, row, ordinalCandidates(indexOf(row.ordinal)));
    plan.document = RowPlan::Document::Listed;
    return plan;
}

RowOutcome FillSelectRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    // External mode matches the text exactly and follows no site rule.
    RowDocuments documents = embeddedDocuments(context);
    if (context.external && !findExternalWindow(context, run, documents))
        return RowOutcome::WindowLost;
    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, context.external);
    SelectOnPage select(documents, run, row, rules, context.near);
    if (!select.found())
        return rules.unmatchedValueStops ? placedOrStop(run, row, false) : RowOutcome::Done;

    // One walk over the options as they are; true when an option was chosen.
    const auto walkOptions = [&] {
        SelectWalk walk(row.value, rules.selectWalk);
        bool chosenAny = false;
        const int count = select.count();
        for (int k = 0; k < count; ++k) {
            const Option option = select.at(k);
            const SelectWalk::Step step = walk.at(k, count, option.text);
            if (step.chosen) {
                chosenAny = true;
                // A walk that goes on reads the options again after a change event.
                if (writeChoice(context, run, row, rules, select, k, option) && !step.stop)
                    select.readOptions();
                if (step.stop)
                    break;
            }
            yieldOnce();
        }
        return chosenAny;
    };
    bool chosen = walkOptions();
    // The site's words choose for themselves, and its result check deals with a selection left
    // open.
    if (chosen || row.value.isEmpty() || !rules.unmatchedValueStops)
        return RowOutcome::Done;
    // The options may still be on their way (a list that an earlier choice repopulates).
    const int polls = int(kSelectOptionWaitSeconds / kOptionPollSeconds);
    for (int poll = 0; poll < polls && !chosen; ++poll) {
        run.pause(kOptionPollSeconds);
        select.readOptions();
        chosen = walkOptions();
    }
    return placedOrStop(run, row, chosen, UnplacedValue::Reason::NoMatch);
}

} // namespace ffill
